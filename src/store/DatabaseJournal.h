#pragma once

#include <QByteArray>
#include <QString>

class QSqlDatabase;

// How the program's SQLite file keeps its changes safe. On a local disk the file uses SQLite's write-ahead
// log: every save is synced to disk before the program goes on (it survives a killed program and a power
// cut), while the statement log's rows are written without a sync of their own and reach the disk with the
// next save or checkpoint, so logging a statement costs next to nothing. The write-ahead log needs memory
// shared between the processes that use the file, which exists only on one machine: on a network share the
// file keeps the classic rollback journal with a full sync of every write, slower but safe for several
// computers at once.
namespace DatabaseJournal {

enum class Mode { WriteAheadLog, RollbackJournal };

// Sets up the journal of the open connection `db` on `databaseFile` and returns the mode in use. Writes are
// always fully synced; a file that cannot use the write-ahead log keeps its rollback journal.
Mode configure(QSqlDatabase &db, const QString &databaseFile);

// Runs before a connection in write-ahead-log mode closes. When it is the last one on the file, the file goes
// back to the rollback journal with every change in the file itself, so that a file not in use is one whole
// file as it always was: it can be copied, and read from a read-only folder or a share. A file that something
// else has been written over is left alone.
void release(QSqlDatabase &db);

// Whether a file system (as QStorageInfo names its type, for example "ext4", "nfs4", "cifs",
// "fuse.sshfs") lies on another computer or behind a user-space driver, where memory shared between the
// processes of one machine does not protect the file.
bool isNetworkFileSystem(const QByteArray &type);

} // namespace DatabaseJournal
