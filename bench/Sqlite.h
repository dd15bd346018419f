#pragma once

#include <QByteArrayList>
#include <QString>

struct sqlite3;

// The few calls of SQLite's own C interface the benchmarks make: statements run there are the floor the
// program's windows are measured against.
namespace Sqlite {

// Prepares `statement`, steps over every row reading every column in its stored type, and finalizes it.
// Returns the number of rows; a statement that fails ends the benchmark.
int readAll(sqlite3 *db, const QByteArray &statement);
// The same for a statement that may fail as it failed in the program (a pragma refused inside a
// transaction): returns false then.
bool tryReadAll(sqlite3 *db, const QByteArray &statement);

// The first column of every row, as text.
QByteArrayList firstColumn(sqlite3 *db, const QByteArray &statement);
// The first column of the first row as text (empty when there is no row).
QString firstText(sqlite3 *db, const QByteArray &statement);

// The SQLite connection under a Qt SQL connection of the QSQLITE driver.
sqlite3 *handleOf(const QString &connectionName);

// A connection of the benchmark's own to a database file, closed at the end of its scope.
class File
{
public:
    explicit File(const QString &path);
    ~File();
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

} // namespace Sqlite
