#pragma once

#include <QString>

// Makes a file or folder read-only for as long as the object lives. Permission bits do not stop root, so when
// running as root the path is also made immutable (chattr +i), which stops every writer, including handles
// that were opened for writing before.
class ReadOnlyPath
{
public:
    explicit ReadOnlyPath(QString path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath &) = delete;
    ReadOnlyPath &operator=(const ReadOnlyPath &) = delete;

    // Whether writes through new handles fail.
    bool blocksNewWriters() const;
    // Whether writes through handles opened before also fail (only the immutable flag does that).
    bool blocksOpenHandles() const { return m_immutable; }

private:
    QString m_path;
    bool m_folder = false;
    bool m_immutable = false;
};
