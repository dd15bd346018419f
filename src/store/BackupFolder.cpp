/*
 * Names, lists, prunes and checks one database's backups in a folder beside it. The constructor
 * builds two name patterns: one for finished backups and one for the hidden temporary files of
 * backups being written. backups() orders the matches newest first, and keepNewest and
 * newestSoundBackup both work from that order. Changes to entries are followed by
 * FolderSync::sync, so that they last through a power cut.
 */
#include "BackupFolder.h"

#include "FolderSync.h"
#include "SqliteBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString MomentFormat = QStringLiteral("yyyyMMdd-HHmmss");
const QString DamagedMark = QStringLiteral("-damaged");
// A temporary file younger than this may be one a backup has made but not yet locked.
constexpr qint64 LeftoverAgeSeconds = 60;

// Removes the file at `path` unless another process holds it locked.
void removeUnlessLocked(const QString &path)
{
    // O_NOFOLLOW makes open fail on a symbolic link, which is then left alone, as is any file that
    // cannot be opened.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return;
    // A non-blocking exclusive lock succeeds only when no other process holds one; the file is
    // removed while this lock is held.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        QFile::remove(path);
    ::close(descriptor);
}

// A backup's place in time: the moment in its name, then the number of a later backup in the same second.
struct BackupAge
{
    QString moment;
    int number;
    QString name;
};

} // namespace

BackupFolder::BackupFolder(const QString &databaseFile)
{
    const QFileInfo database(databaseFile);
    m_path = database.absoluteDir().filePath(FolderName);
    m_baseName = database.completeBaseName();
    m_suffix = database.suffix().isEmpty() ? QString() : QStringLiteral(".") + database.suffix();
    // For uren.db this matches uren-20250314-081500.db and uren-20250314-081500-2.db and captures
    // the moment and the number. A name with -damaged does not match, so such a file is never
    // listed or pruned.
    m_backupName =
        QRegularExpression(QStringLiteral("^%1-(\\d{8}-\\d{6})(?:-(\\d+))?%2$")
                               .arg(QRegularExpression::escape(m_baseName), QRegularExpression::escape(m_suffix)));
    // The name TemporaryTarget gives a backup's file while it is written.
    m_leftoverName =
        QRegularExpression(QStringLiteral("^\\.%1-\\d{8}-\\d{6}(?:-\\d+)?%2\\.[0-9a-z]+$")
                               .arg(QRegularExpression::escape(m_baseName), QRegularExpression::escape(m_suffix)));
}

bool BackupFolder::make(QString &error) const
{
    if (QFileInfo(m_path).isDir())
        return true;
    // Created with 0777 as narrowed by the process's umask; the parent folder is synced so that
    // the new entry lasts.
    if (::mkdir(QFile::encodeName(m_path).constData(), 0777) != 0) {
        error = qt_error_string(errno);
        return false;
    }
    FolderSync::sync(QFileInfo(m_path).absolutePath());
    return true;
}

void BackupFolder::removeLeftovers() const
{
    const QDir folder(m_path);
    // Only files older than a minute are tried, so a file just created and not yet locked is not
    // taken for a leftover.
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-LeftoverAgeSeconds);
    bool removed = false;
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (m_leftoverName.match(file.fileName()).hasMatch() && file.lastModified().toUTC() < settled) {
            removeUnlessLocked(file.absoluteFilePath());
            removed = true;
        }
    }
    if (removed)
        FolderSync::sync(m_path);
}

QString BackupFolder::newBackupPath(const QDateTime &moment) const
{
    const QString stem = QDir(m_path).filePath(m_baseName + QLatin1Char('-') + moment.toString(MomentFormat));
    QString candidate = stem + m_suffix;
    // Counts up from 2 past every name in use, a dangling symbolic link included, which exists()
    // alone does not report.
    for (int number = 2; QFileInfo(candidate).exists() || QFileInfo(candidate).isSymLink(); ++number)
        candidate = stem + QLatin1Char('-') + QString::number(number) + m_suffix;
    return candidate;
}

QStringList BackupFolder::backups() const
{
    std::vector<BackupAge> found;
    for (const QString &name : QDir(m_path).entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = m_backupName.match(name);
        if (match.hasMatch())
            found.push_back({match.captured(1), match.captured(2).isEmpty() ? 1 : match.captured(2).toInt(), name});
    }
    // The moment text has a fixed width, so string order is time order; an unnumbered backup
    // counts as 1 and so sorts as older than -2 and -3 of the same second.
    std::sort(found.begin(), found.end(), [](const BackupAge &a, const BackupAge &b) {
        return a.moment != b.moment ? a.moment > b.moment : a.number > b.number;
    });
    QStringList names;
    for (const BackupAge &backup : found)
        names.append(backup.name);
    return names;
}

void BackupFolder::keepNewest(int count) const
{
    const QStringList names = backups();
    // A negative count keeps none.
    for (int i = std::max(count, 0); i < names.size(); ++i)
        QFile::remove(QDir(m_path).filePath(names[i]));
    if (names.size() > count)
        FolderSync::sync(m_path);
}

QString BackupFolder::newestSoundBackup() const
{
    const QDir folder(m_path);
    // Walks newest first and stops at the first sound backup, so only the damaged backups newer
    // than it are renamed.
    for (const QString &name : backups()) {
        QString problem;
        if (SqliteBackup::isSound(folder.filePath(name), problem))
            return folder.filePath(name);
        // Renamed within its folder, it stays a file SQLite can open, for whoever wants to save what it holds.
        const QString stem = name.chopped(m_suffix.size());
        QString aside = stem + DamagedMark + m_suffix;
        for (int number = 2; folder.exists(aside); ++number)
            aside = stem + DamagedMark + QLatin1Char('-') + QString::number(number) + m_suffix;
        QFile::rename(folder.filePath(name), folder.filePath(aside));
    }
    return QString();
}
