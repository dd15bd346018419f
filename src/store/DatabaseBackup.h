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
// only after a new, sound one was made: a copy that fails SQLite's quick check shows the database is damaged,
// and is not kept, so that damaged copies never push the good ones out.
class DatabaseBackup
{
public:
    static inline const QString FailedMessage =
        QStringLiteral("De reservekopie van de database kon niet worden gemaakt in %1: %2");
    static inline const QString DamagedMessage =
        QStringLiteral("De database %1 is beschadigd. Er is geen nieuwe reservekopie van gemaakt; de bestaande "
                       "zijn bewaard. De nieuwste goede reservekopie is %2. Sluit het programma en zet die terug "
                       "met: vek-database restore \"%2\" \"%1\"");
    static inline const QString DamagedWithoutBackupMessage =
        QStringLiteral("De database %1 is beschadigd. Er is geen nieuwe reservekopie van gemaakt, en in %2 staat "
                       "geen goede reservekopie.");

    enum class Outcome { Made, Failed, Damaged };

    // Backups of `databaseFile`, of which `kept` are kept; none are made when `kept` is 0 or less.
    DatabaseBackup(const QString &databaseFile, int kept);
    // Waits for a copy under way.
    ~DatabaseBackup();
    DatabaseBackup(const DatabaseBackup &) = delete;
    DatabaseBackup &operator=(const DatabaseBackup &) = delete;

    // Copies the database of the open connection `db` on the file into the folder, as made at `moment`, and
    // removes the backups beyond the number kept. Temporary files of a backup killed earlier are removed first.
    // When no backup could be made, message() and messageValues() tell why.
    Outcome make(const QSqlDatabase &db, const QDateTime &moment);

    // The same on a thread of its own, so that a large file does not hold up the start. The database is taken as
    // it is at this call: a connection of the backup's own holds a read transaction on the file from now on, and
    // with the write-ahead log the program writes on meanwhile. `done` gets make()'s answer on the thread of
    // `context` once the copy is over; `context` outlives the backup.
    void start(const QDateTime &moment, QObject *context, std::function<void(Outcome)> done);
    // Waits until a copy under way is over.
    void wait();

    // What the person is told after a backup that was not made: one of the messages above, and its values.
    QString message() const;
    QStringList messageValues() const;

private:
    // Copies the database of SQLite's connection `source` and removes the backups beyond the number kept.
    Outcome makeFrom(sqlite3 *source, const QDateTime &moment);

    QString m_databaseFile;
    int m_kept;
    Outcome m_outcome = Outcome::Made;
    QString m_error;
    QString m_newestSoundBackup;
    std::thread m_thread;
};
