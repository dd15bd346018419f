#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <thread>

class QObject;
class QSqlDatabase;
struct sqlite3;

// The backup the program makes of its database file at every start, before it writes anything: a copy in the
// folder "backups" beside the file (see BackupFolder), of which only the newest are kept. The oldest backups go
// only after a new one was made.
class DatabaseBackup
{
public:
    static inline const QString FailedMessage =
        QStringLiteral("De reservekopie van de database kon niet worden gemaakt in %1: %2");

    // Backups of `databaseFile`, of which `kept` are kept; none are made when `kept` is 0 or less.
    DatabaseBackup(const QString &databaseFile, int kept);
    // Waits for a copy under way.
    ~DatabaseBackup();
    DatabaseBackup(const DatabaseBackup &) = delete;
    DatabaseBackup &operator=(const DatabaseBackup &) = delete;

    // Copies the database of the open connection `db` on the file into the folder, as made at `moment`, and
    // removes the backups beyond the number kept. False when no backup could be made; failureValues() then
    // fills FailedMessage.
    bool make(const QSqlDatabase &db, const QDateTime &moment);

    // The same on a thread of its own, so that a large file does not hold up the start. The database is taken as
    // it is at this call: a connection of the backup's own holds a read transaction on the file from now on, and
    // with the write-ahead log the program writes on meanwhile. `done` gets make()'s answer on the thread of
    // `context` once the copy is over; `context` outlives the backup.
    void start(const QDateTime &moment, QObject *context, std::function<void(bool made)> done);
    // Waits until a copy under way is over.
    void wait();

    // The folder and the reason of the failure, for FailedMessage.
    QStringList failureValues() const;

private:
    // Copies the database of SQLite's connection `source` and removes the backups beyond the number kept.
    bool makeFrom(sqlite3 *source, const QDateTime &moment);

    QString m_databaseFile;
    int m_kept;
    QString m_error;
    std::thread m_thread;
};
