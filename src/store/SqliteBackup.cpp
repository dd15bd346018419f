#include "SqliteBackup.h"

#include "SqliteHandle.h"
#include "TemporaryTarget.h"

#include "FolderSync.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// An exclusive flock() on a file for the object's lifetime. It is a lock of its own kind, apart from the
// record locks SQLite takes on the same file.
class FileLock
{
public:
    explicit FileLock(const QString &path) : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        if (m_descriptor >= 0)
            ::flock(m_descriptor, LOCK_EX);
    }
    ~FileLock()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    int m_descriptor;
};

} // namespace

Result copy(const QSqlDatabase &db, const QString &target, QString &error)
{
    sqlite3 *source = sqliteHandleOf(db);
    if (!source || !db.isOpen()) {
        error = QStringLiteral("no open SQLite database to copy");
        return Result::Failed;
    }
    return copy(source, target, error);
}

Result copy(sqlite3 *source, const QString &target, QString &error)
{
    const QFileInfo info(target);
    if (info.exists() || info.isSymLink()) {
        error = QStringLiteral("%1 already exists").arg(target);
        return Result::Failed;
    }
    TemporaryTarget temporary(info.absoluteFilePath());
    if (temporary.temporaryPath().isEmpty()) {
        error = temporary.errorString();
        return Result::Failed;
    }
    const FileLock underWay(temporary.temporaryPath());
    if (!copyPages(source, temporary.temporaryPath(), error))
        return Result::Failed;
    if (!isSound(temporary.temporaryPath(), error))
        return Result::Damaged;
    if (!takeOverPermissions(source, temporary.temporaryPath()) || !temporary.commitAsNew()) {
        error = QStringLiteral("cannot create %1").arg(target);
        return Result::Failed;
    }
    // The new name is only kept through a power cut once the folder is written.
    FolderSync::sync(info.absolutePath());
    return Result::Copied;
}

bool isSound(const QString &path, QString &problem)
{
    sqlite3 *opened = nullptr;
    const int openCode =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const Connection database(opened);
    if (openCode != SQLITE_OK) {
        problem = QString::fromUtf8(sqlite3_errstr(openCode));
        return false;
    }
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(database.get(), "pragma quick_check(1)", -1, &statement, nullptr) != SQLITE_OK) {
        problem = QString::fromUtf8(sqlite3_errmsg(database.get()));
        return false;
    }
    const int stepCode = sqlite3_step(statement);
    if (stepCode == SQLITE_ROW)
        problem = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    else
        problem = QString::fromUtf8(sqlite3_errmsg(database.get()));
    sqlite3_finalize(statement);
    const bool sound = stepCode == SQLITE_ROW && problem == QLatin1String("ok");
    if (sound)
        problem.clear();
    return sound;
}

} // namespace SqliteBackup
