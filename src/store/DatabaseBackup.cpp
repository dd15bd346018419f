/*
 * Makes a backup of the database file and then trims the folder to the kept count. The copy is
 * made either directly from an open connection or on a worker thread from a snapshot of the file.
 * Both ways end in makeFrom, which stores the outcome and any error in members that message and
 * messageValues turn into a report. A kept count of zero or less makes no copy and reports Made.
 */
#include "DatabaseBackup.h"

#include "BackupFolder.h"
#include "SqliteBackup.h"
#include "SqliteHandle.h"
#include "SqliteSnapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <memory>

DatabaseBackup::DatabaseBackup(const QString &databaseFile, int kept) : m_databaseFile(databaseFile), m_kept(kept) {}

DatabaseBackup::~DatabaseBackup()
{
    wait();
}

DatabaseBackup::Outcome DatabaseBackup::make(const QSqlDatabase &db, const QDateTime &moment)
{
    if (m_kept <= 0)
        return m_outcome = Outcome::Made;
    sqlite3 *source = sqliteHandleOf(db);
    if (!source || !db.isOpen()) {
        m_error = QStringLiteral("no open SQLite database to copy");
        return m_outcome = Outcome::Failed;
    }
    return makeFrom(source, moment);
}

DatabaseBackup::Outcome DatabaseBackup::makeFrom(sqlite3 *source, const QDateTime &moment)
{
    const BackupFolder folder(m_databaseFile);
    if (!folder.make(m_error))
        return m_outcome = Outcome::Failed;
    // Leftovers are cleared before the copy starts, so the new backup's own temporary file is
    // never among them.
    folder.removeLeftovers();
    switch (SqliteBackup::copy(source, folder.newBackupPath(moment), m_error)) {
    case SqliteBackup::Result::Copied:
        // Pruning happens only after a good copy, so a failed or damaged copy never costs an older
        // backup.
        folder.keepNewest(m_kept);
        return m_outcome = Outcome::Made;
    case SqliteBackup::Result::Damaged:
        // A damaged source leaves the backups in place; the newest sound one is remembered for the
        // message, and the damaged ones newer than it are set aside.
        m_newestSoundBackup = folder.newestSoundBackup();
        return m_outcome = Outcome::Damaged;
    case SqliteBackup::Result::Failed:
        break;
    }
    return m_outcome = Outcome::Failed;
}

void DatabaseBackup::start(const QDateTime &moment, QObject *context, std::function<void(Outcome)> done)
{
    // Any previous thread is joined first, because assigning to a std::thread that is still
    // joinable ends the program.
    wait();
    auto snapshot = m_kept > 0 ? std::make_unique<SqliteSnapshot>(m_databaseFile) : nullptr;
    // A snapshot without a handle is kept only for its error; the thread then reports Failed
    // without copying.
    if (snapshot && !snapshot->handle())
        m_error = snapshot->error();
    m_thread = std::thread([this, snapshot = std::move(snapshot), moment, context, done = std::move(done)]() mutable {
        Outcome outcome = snapshot ? Outcome::Failed : Outcome::Made;
        if (snapshot && snapshot->handle())
            outcome = makeFrom(snapshot->handle(), moment);
        else
            m_outcome = outcome;
        // Its read transaction ends here: while it is open, the write-ahead log cannot be folded back.
        snapshot.reset();
        // done runs on the thread of context through its event loop, after the outcome and the
        // error are stored.
        QMetaObject::invokeMethod(
            context, [done, outcome] { done(outcome); }, Qt::QueuedConnection);
    });
}

void DatabaseBackup::wait()
{
    // Joined, not only finished: no thread of the backup outlives it.
    if (m_thread.joinable())
        m_thread.join();
}

QString DatabaseBackup::message() const
{
    // Any outcome other than Damaged gets FailedMessage.
    if (m_outcome != Outcome::Damaged)
        return FailedMessage;
    return m_newestSoundBackup.isEmpty() ? DamagedWithoutBackupMessage : DamagedMessage;
}

QStringList DatabaseBackup::messageValues() const
{
    const QString folder = QDir::toNativeSeparators(BackupFolder(m_databaseFile).path());
    if (m_outcome != Outcome::Damaged)
        return {folder, m_error};
    const QString database = QDir::toNativeSeparators(QFileInfo(m_databaseFile).absoluteFilePath());
    // For a damaged database the values are its path and the backup to restore from, or the folder
    // when no sound backup exists.
    return {database, m_newestSoundBackup.isEmpty() ? folder : QDir::toNativeSeparators(m_newestSoundBackup)};
}
