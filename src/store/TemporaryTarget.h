#pragma once

#include <QString>

// A file written under a temporary name in the folder of its final name and renamed into place only when
// complete, so that a failure never leaves a half-written file under the final name. For writers that take a
// file name rather than a device; the temporary file is removed unless committed.
//
// The file is an ordinary file of its user: a new one gets the permissions the user's umask gives every new
// file, and a file it replaces keeps its own, so that a file on a shared folder stays readable as before.
class TemporaryTarget
{
public:
    explicit TemporaryTarget(const QString &finalPath);
    ~TemporaryTarget();
    TemporaryTarget(const TemporaryTarget &) = delete;
    TemporaryTarget &operator=(const TemporaryTarget &) = delete;

    // The name to write to; empty when no temporary file could be made in the folder (see errorString()).
    const QString &temporaryPath() const { return m_temporaryPath; }
    QString errorString() const { return m_error; }
    // Writes `bytes` as the whole temporary file, without buffering, so that a full disk shows as a failed
    // write. False unless every byte arrived.
    bool write(const QByteArray &bytes);
    // Moves the written file to the final name, replacing a file there, whose permissions it takes over.
    // False when that fails.
    bool commit();
    // Moves the written file to the final name only when no file has that name. False otherwise.
    bool commitAsNew();

private:
    QString m_finalPath;
    QString m_temporaryPath;
    QString m_error;
    bool m_committed = false;
};
