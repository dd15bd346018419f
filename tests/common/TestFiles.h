#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>
#include <sys/stat.h>

// The whole content of a file; empty when it cannot be read, also when it does not exist.
inline QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes `bytes` the whole content of the file at `path`, creating it when needed; a failure fails the test.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// The permission bits of the file at `path` (for example 0644); -1 when there is no such file.
inline int fileMode(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// Gives the process the umask `mask` for its lifetime, then restores the previous one.
class UmaskScope
{
public:
    explicit UmaskScope(int mask) : m_previous(::umask(mode_t(mask))) {}
    ~UmaskScope() { ::umask(m_previous); }
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;

private:
    mode_t m_previous;
};
