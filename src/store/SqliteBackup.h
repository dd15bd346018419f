#pragma once

#include <QString>

class QSqlDatabase;
struct sqlite3;

// A copy of an open SQLite database made through SQLite's online backup. The pages are read in one read
// transaction, so the copy is the database as one moment left it, also while another program writes to it. The
// copy is written under a temporary name beside its target and gets the target's name only when complete and
// found sound by SQLite's quick check, so neither a half-written nor a damaged copy ever carries that name. It is
// one whole file in the rollback journal mode, readable wherever it lies, and it is as readable for others as the
// database file it copies. While it is written, its temporary file is locked (flock), so that a later start can
// tell a copy under way from one left by a backup that was killed.
namespace SqliteBackup {

enum class Result {
    Copied,
    Failed,  // no copy was made; nothing is left behind
    Damaged, // the database fails SQLite's quick check: no copy was kept
};

// Copies the database of the open SQLite connection `db` into the new file `target`. An existing `target` is
// refused and left as it is. Unless copied, the reason is in `error`: for a damaged database, the first problem
// SQLite's quick check found.
Result copy(const QSqlDatabase &db, const QString &target, QString &error);
// The same from SQLite's own connection `source`. When it is in a read transaction, the copy is the database as
// that transaction sees it.
Result copy(sqlite3 *source, const QString &target, QString &error);

// Whether the closed database file at `path` passes SQLite's quick check; when it does not, the first problem
// found, or why it could not be read, is in `problem`.
bool isSound(const QString &path, QString &problem);

} // namespace SqliteBackup
