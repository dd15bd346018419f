#pragma once

#include <QString>

class QSqlDatabase;
struct sqlite3;

// A copy of an open SQLite database made through SQLite's online backup. The pages are read in one read
// transaction, so the copy is the database as one moment left it, also while another program writes to it. The
// copy is written under a temporary name beside its target and gets the target's name only when complete, so a
// half-written copy never carries that name. It is one whole file in the rollback journal mode, readable wherever
// it lies, and it is as readable for others as the database file it copies.
namespace SqliteBackup {

// Copies the database of the open SQLite connection `db` into the new file `target`. An existing `target` is
// refused and left as it is. False with the reason in `error` when no copy was made; nothing is left behind then.
bool copy(const QSqlDatabase &db, const QString &target, QString &error);
// The same from SQLite's own connection `source`. When it is in a read transaction, the copy is the database as
// that transaction sees it.
bool copy(sqlite3 *source, const QString &target, QString &error);

} // namespace SqliteBackup
