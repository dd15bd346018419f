/*
 * Mounts a tmpfs of the given size on a temporary folder and unmounts it when the object is
 * destroyed, if the mount succeeded. `leaveFree` writes a filler file until the file system is
 * full, then shortens it to leave the asked room. `available` reads the free space, and `leftOver`
 * lists what is left in the folder apart from the filler.
 */
#include "SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>

namespace {
const QString FillerName = QStringLiteral("filler");
}

SmallFileSystem::SmallFileSystem(const QString &size)
{
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=") + size, QStringLiteral("tmpfs"), m_folder.path()});
    // The mount counts only if the process finished normally with exit code 0; otherwise its error
    // output is kept.
    m_mounted = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    if (!m_mounted)
        m_error = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
}

SmallFileSystem::~SmallFileSystem()
{
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {m_folder.path()});
}

bool SmallFileSystem::leaveFree(qint64 free)
{
    // Any earlier filler is removed first, so repeated calls each measure from an empty file
    // system.
    QDir(m_folder.path()).remove(FillerName);
    QFile filler(path(FillerName));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    // Unbuffered 4096-byte writes go on until one is short, which means the file system is full.
    while (filler.write(block) == block.size()) {
    }
    // For example, with 100 full blocks (409600 bytes) and `free` = 5000, room rounds up to 8192
    // and the filler shrinks to 401408. `qMax` stops the size from going below 0.
    const qint64 full = filler.size() / block.size() * block.size();
    const qint64 room = (free + block.size() - 1) / block.size() * block.size();
    filler.close();
    return filler.resize(qMax<qint64>(0, full - room));
}

qint64 SmallFileSystem::available() const
{
    QStorageInfo info(m_folder.path());
    // The storage information is refreshed so the free space reflects the latest writes.
    info.refresh();
    return info.bytesAvailable();
}

QStringList SmallFileSystem::leftOver() const
{
    QStringList names =
        QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(FillerName);
    return names;
}
