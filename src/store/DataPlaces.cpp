/*
 * Chooses between a portable layout, with the settings beside the program, and a per-user layout
 * under the XDG folders. The choice rests on the program's folder: whether it is the install
 * folder and whether it can be written.
 */
#include "DataPlaces.h"

#include "ConfigurationFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The folder with symbolic links resolved, so that /bin and /usr/bin count as one on a merged /usr.
QString resolved(const QString &folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist; the cleaned absolute path is
    // compared instead.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

DataPlaces DataPlaces::decide(const Folders &folders)
{
    DataPlaces places;
    // A program run from /usr/bin with /usr/bin as install folder counts as installed, even for
    // root; with an empty install folder nothing does.
    const bool installed = !folders.installed.isEmpty() && resolved(folders.program) == resolved(folders.installed);
    if (!installed && QFileInfo(folders.program).isWritable()) {
        // Leaves the user database empty, which makes perUser() false.
        places.m_settingsFile = QDir(folders.program).filePath(ConfigurationFile::FileName);
        return places;
    }
    places.m_settingsFile =
        QDir(folders.configHome).filePath(FolderName + QLatin1Char('/') + ConfigurationFile::FileName);
    places.m_userDatabase = QDir(folders.dataHome).filePath(FolderName + QLatin1Char('/') + DatabaseFileName);
    return places;
}

DataPlaces DataPlaces::ofThisProgram()
{
    return decide({QCoreApplication::applicationDirPath(), QStringLiteral(VEK_INSTALL_BINDIR),
                   QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                   QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)});
}

QString DataPlaces::userCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(FolderName);
}
