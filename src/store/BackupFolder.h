#pragma once

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The folder "backups" beside a database file, and that database's backups in it. A backup is named after the
// database file and the moment it was made: for uren.db, uren-20250314-081500.db, and uren-20250314-081500-2.db
// for a second one in the same second. A backup found damaged is set aside as uren-20250314-081500-damaged.db:
// it no longer counts as one of the backups kept, and is never removed. Other files in the folder, the backups
// of other databases among them, are never touched, apart from the temporary files a killed backup of this
// database left behind.
class BackupFolder
{
public:
    static inline const QString FolderName = QStringLiteral("backups");

    explicit BackupFolder(const QString &databaseFile);

    const QString &path() const { return m_path; }

    // Makes the folder when it does not exist yet, lasting through a power cut. False with the reason in `error`
    // when that fails.
    bool make(QString &error) const;
    // Removes the temporary files of backups of this database that were killed while they were written: those
    // that no backup under way holds locked.
    void removeLeftovers() const;
    // A path in the folder for a backup made at `moment` that no file has yet.
    QString newBackupPath(const QDateTime &moment) const;
    // The database's backups in the folder, as file names, the newest first.
    QStringList backups() const;
    // Removes all but the newest `count` backups.
    void keepNewest(int count) const;
    // The path of the newest backup that passes SQLite's quick check, or empty when none does. The damaged ones
    // newer than it are set aside.
    QString newestSoundBackup() const;

private:
    QString m_path;
    QString m_baseName;
    QString m_suffix; // with its dot, or empty for a database file without one
    QRegularExpression m_backupName;
    QRegularExpression m_leftoverName;
};
