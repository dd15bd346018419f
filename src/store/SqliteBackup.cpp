#include "SqliteBackup.h"

#include "SqliteHandle.h"
#include "TemporaryTarget.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <sys/stat.h>

namespace SqliteBackup {

namespace {

struct ConnectionCloser
{
    void operator()(sqlite3 *handle) const { sqlite3_close(handle); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// Copies every page of `source` into the database file `path`, which exists and is empty.
bool copyPages(sqlite3 *source, const QString &path, QString &error)
{
    sqlite3 *opened = nullptr;
    const int openCode = sqlite3_open_v2(QFile::encodeName(path).constData(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const Connection target(opened);
    if (openCode != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errstr(openCode));
        return false;
    }
    sqlite3_backup *backup = sqlite3_backup_init(target.get(), "main", source, "main");
    if (!backup) {
        error = QString::fromUtf8(sqlite3_errmsg(target.get()));
        return false;
    }
    // All pages in one step: one read transaction on the source from the first page to the last.
    const int stepCode = sqlite3_backup_step(backup, -1);
    const int pages = sqlite3_backup_pagecount(backup);
    const int finishCode = sqlite3_backup_finish(backup);
    if (stepCode != SQLITE_DONE || finishCode != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errstr(finishCode != SQLITE_OK ? finishCode : stepCode));
        return false;
    }
    // An empty file opens as an empty database; a copy of nothing would only push a real backup out.
    if (pages == 0) {
        error = QStringLiteral("the database is empty");
        return false;
    }
    // A source in write-ahead-log mode passes that mode on in the file's header.
    const int journalCode = sqlite3_exec(target.get(), "pragma journal_mode = delete", nullptr, nullptr, nullptr);
    if (journalCode != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(target.get()));
        return false;
    }
    return true;
}

// Gives the file `path` the permission bits of the database file of `source`.
bool takeOverPermissions(sqlite3 *source, const QString &path)
{
    const char *sourceFile = sqlite3_db_filename(source, "main");
    struct stat status;
    if (!sourceFile || !*sourceFile || ::stat(sourceFile, &status) != 0)
        return true; // a database in memory has no file to follow
    return ::chmod(QFile::encodeName(path).constData(), status.st_mode & 0777) == 0;
}

} // namespace

bool copy(const QSqlDatabase &db, const QString &target, QString &error)
{
    sqlite3 *source = sqliteHandleOf(db);
    if (!source || !db.isOpen()) {
        error = QStringLiteral("no open SQLite database to copy");
        return false;
    }
    return copy(source, target, error);
}

bool copy(sqlite3 *source, const QString &target, QString &error)
{
    const QFileInfo info(target);
    if (info.exists() || info.isSymLink()) {
        error = QStringLiteral("%1 already exists").arg(target);
        return false;
    }
    TemporaryTarget temporary(info.absoluteFilePath());
    if (temporary.temporaryPath().isEmpty()) {
        error = temporary.errorString();
        return false;
    }
    if (!copyPages(source, temporary.temporaryPath(), error))
        return false;
    if (!takeOverPermissions(source, temporary.temporaryPath()) || !temporary.commitAsNew()) {
        error = QStringLiteral("cannot create %1").arg(target);
        return false;
    }
    return true;
}

} // namespace SqliteBackup
