#include "DatabaseJournal.h"

#include "OpenedFile.h"
#include "SqliteHandle.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QVariant>

namespace DatabaseJournal {

namespace {

QString pragma(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("pragma ") + statement) || !query.next())
        return QString();
    return query.value(0).toString().toLower();
}

bool mayUseWriteAheadLog(const QSqlDatabase &db, const QString &databaseFile)
{
    // A file that is not (yet) a database is left exactly as it is.
    if (!OpenedFile::startsAsDatabase(db))
        return false;
    const QFileInfo file(databaseFile);
    // The log and its shared-memory index are files beside the database.
    if (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable())
        return false;
    const QStorageInfo storage(file.absolutePath());
    return storage.isValid() && !isNetworkFileSystem(storage.fileSystemType());
}

} // namespace

bool isNetworkFileSystem(const QByteArray &type)
{
    static const QByteArray network[] = {"nfs",    "nfs4", "cifs",  "smb3",   "smbfs", "smb2",
                                         "ncpfs",  "afs",  "coda",  "9p",     "ceph",  "glusterfs",
                                         "lustre", "gfs2", "ocfs2", "beegfs", "fuse",  "davfs"};
    const QByteArray lower = type.toLower();
    if (lower.startsWith("fuse."))
        return true;
    for (const QByteArray &name : network)
        if (lower == name)
            return true;
    return false;
}

Mode configure(QSqlDatabase &db, const QString &databaseFile)
{
    Mode mode = Mode::RollbackJournal;
    if (mayUseWriteAheadLog(db, databaseFile)) {
        if (pragma(db, QStringLiteral("journal_mode = wal")) == QLatin1String("wal"))
            mode = Mode::WriteAheadLog;
    } else if (pragma(db, QStringLiteral("journal_mode")) == QLatin1String("wal")) {
        // A file moved onto a share after it was used on a local disk goes back to the rollback journal, when
        // no other program holds it open.
        if (pragma(db, QStringLiteral("journal_mode = delete")) == QLatin1String("wal"))
            mode = Mode::WriteAheadLog;
    }
    QSqlQuery(db).exec(QStringLiteral("pragma synchronous = full"));
    return mode;
}

void release(QSqlDatabase &db)
{
    if (!OpenedFile::startsAsDatabase(db)) {
        if (sqlite3 *handle = sqliteHandleOf(db))
            sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return;
    }
    // Another connection still using the file keeps it in write-ahead-log mode; its own closing changes it back.
    QSqlQuery(db).exec(QStringLiteral("pragma busy_timeout = 0"));
    pragma(db, QStringLiteral("journal_mode = delete"));
}

} // namespace DatabaseJournal
