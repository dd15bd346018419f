#include "DatabaseBackup.h"

#include "BackupFolder.h"
#include "SqliteBackup.h"
#include "SqliteHandle.h"
#include "SqliteSnapshot.h"

#include <QDir>
#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <memory>

DatabaseBackup::DatabaseBackup(const QString &databaseFile, int kept) : m_databaseFile(databaseFile), m_kept(kept) {}

DatabaseBackup::~DatabaseBackup()
{
    wait();
}

bool DatabaseBackup::make(const QSqlDatabase &db, const QDateTime &moment)
{
    if (m_kept <= 0)
        return true;
    sqlite3 *source = sqliteHandleOf(db);
    if (!source || !db.isOpen()) {
        m_error = QStringLiteral("no open SQLite database to copy");
        return false;
    }
    return makeFrom(source, moment);
}

bool DatabaseBackup::makeFrom(sqlite3 *source, const QDateTime &moment)
{
    const BackupFolder folder(m_databaseFile);
    if (!folder.make(m_error) || !SqliteBackup::copy(source, folder.newBackupPath(moment), m_error))
        return false;
    folder.keepNewest(m_kept);
    return true;
}

void DatabaseBackup::start(const QDateTime &moment, QObject *context, std::function<void(bool made)> done)
{
    wait();
    auto snapshot = m_kept > 0 ? std::make_unique<SqliteSnapshot>(m_databaseFile) : nullptr;
    if (snapshot && !snapshot->handle())
        m_error = snapshot->error();
    m_thread = std::thread([this, snapshot = std::move(snapshot), moment, context, done = std::move(done)]() mutable {
        bool made = !snapshot;
        if (snapshot && snapshot->handle())
            made = makeFrom(snapshot->handle(), moment);
        // Its read transaction ends here: while it is open, the write-ahead log cannot be folded back.
        snapshot.reset();
        QMetaObject::invokeMethod(
            context, [done, made] { done(made); }, Qt::QueuedConnection);
    });
}

void DatabaseBackup::wait()
{
    // Joined, not only finished: no thread of the backup outlives it.
    if (m_thread.joinable())
        m_thread.join();
}

QStringList DatabaseBackup::failureValues() const
{
    return {QDir::toNativeSeparators(BackupFolder(m_databaseFile).path()), m_error};
}
