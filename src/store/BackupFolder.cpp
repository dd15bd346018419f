#include "BackupFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

const QString MomentFormat = QStringLiteral("yyyyMMdd-HHmmss");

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
    m_backupName =
        QRegularExpression(QStringLiteral("^%1-(\\d{8}-\\d{6})(?:-(\\d+))?%2$")
                               .arg(QRegularExpression::escape(m_baseName), QRegularExpression::escape(m_suffix)));
}

bool BackupFolder::make(QString &error) const
{
    if (QFileInfo(m_path).isDir())
        return true;
    if (::mkdir(QFile::encodeName(m_path).constData(), 0777) == 0)
        return true;
    error = qt_error_string(errno);
    return false;
}

QString BackupFolder::newBackupPath(const QDateTime &moment) const
{
    const QString stem = QDir(m_path).filePath(m_baseName + QLatin1Char('-') + moment.toString(MomentFormat));
    QString candidate = stem + m_suffix;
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
    for (int i = std::max(count, 0); i < names.size(); ++i)
        QFile::remove(QDir(m_path).filePath(names[i]));
}
