/*
 * Makes a path readable only by its owner on construction and, when running as root, also
 * immutable. The destructor undoes both, removing the flag first and then restoring owner write
 * access.
 */
#include "ReadOnlyPath.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <unistd.h>

ReadOnlyPath::ReadOnlyPath(QString path) : m_path(std::move(path)), m_folder(QFileInfo(m_path).isDir())
{
    QFileDevice::Permissions readOnly = QFileDevice::ReadOwner;
    // A folder keeps its search bit so its entries stay reachable.
    if (m_folder)
        readOnly |= QFileDevice::ExeOwner;
    QFile::setPermissions(m_path, readOnly);
    if (geteuid() == 0)
        m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
}

ReadOnlyPath::~ReadOnlyPath()
{
    // The immutable flag also blocks permission changes, so it has to come off before the mode is
    // restored.
    if (m_immutable)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    QFileDevice::Permissions writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (m_folder)
        writable |= QFileDevice::ExeOwner;
    QFile::setPermissions(m_path, writable);
}

bool ReadOnlyPath::blocksNewWriters() const
{
    return geteuid() != 0 || m_immutable;
}
