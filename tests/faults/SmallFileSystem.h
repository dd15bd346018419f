#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A small file system of its own (tmpfs), mounted for the object's lifetime, that can be filled up to leave an
// exact number of bytes free. Mounting needs root.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(const QString &size);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    const QString &error() const { return m_error; }
    QString path(const QString &name) const { return m_folder.filePath(name); }

    // Fills the file system so that `free` bytes (rounded up to whole pages) stay available.
    bool leaveFree(qint64 free);
    qint64 available() const;
    // Every name in the folder, hidden ones included, but the filler.
    QStringList leftOver() const;

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    QString m_error;
};
