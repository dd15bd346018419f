#pragma once

#include <QString>

// A file written under a temporary name in the folder of its final name and renamed into place only when
// complete, so that a failure never leaves a half-written file under the final name. For writers that take a
// file name rather than a device; the temporary file is removed unless committed.
class TemporaryTarget
{
public:
    explicit TemporaryTarget(const QString &finalPath);
    ~TemporaryTarget();
    TemporaryTarget(const TemporaryTarget &) = delete;
    TemporaryTarget &operator=(const TemporaryTarget &) = delete;

    // The name to write to; empty when no temporary file could be made in the folder.
    const QString &temporaryPath() const { return m_temporaryPath; }
    // Writes `bytes` as the whole temporary file, without buffering, so that a full disk shows as a failed
    // write. False unless every byte arrived.
    bool write(const QByteArray &bytes);
    // Moves the written file to the final name, replacing a file there. False when that fails.
    bool commit();

private:
    QString m_finalPath;
    QString m_temporaryPath;
    bool m_committed = false;
};
