/*
 * Checks, through SQLite's own handle of the file, that the opened database file may still be
 * written. verifyWritable() runs three tests in turn, each throwing the error SQLite gives in that
 * case: SQLite's own moved check, write permission on the path, then the first 16 bytes against
 * the SQLite header. headerIsThere() reads those bytes from the main database's open file, so the
 * file is never opened a second time.
 */
#include "OpenedFile.h"

#include "StatementError.h"

#include "SqliteHandle.h"

#include <QFile>
#include <cstring>
#include <unistd.h>

namespace {

const QString ReadOnlyText = QStringLiteral("attempt to write a readonly database");
const QString NotADatabaseText = QStringLiteral("file is not a database");

// sizeof counts the closing zero, which the real header holds as its 16th byte.
constexpr char Header[] = "SQLite format 3"; // and its closing zero: 16 bytes

bool headerIsThere(sqlite3 *handle)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return false;
    // A file shorter than 16 bytes makes xRead report a short read rather than SQLITE_OK, so it
    // fails the test.
    char start[sizeof Header] = {};
    return file->pMethods->xRead(file, start, sizeof start, 0) == SQLITE_OK &&
           std::memcmp(start, Header, sizeof Header) == 0;
}

} // namespace

void OpenedFile::verifyWritable(const QSqlDatabase &db) const
{
    sqlite3 *handle = sqliteHandleOf(db);
    // With no path or no SQLite handle there is nothing to check, and the write goes ahead.
    if (isEmpty() || !handle)
        return;
    int moved = 0;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        throw StatementError(ReadOnlyText, SQLITE_READONLY_DBMOVED);
    // The path is tested now, so a file removed or swapped for a read-only one refuses the write.
    if (::access(QFile::encodeName(m_path).constData(), W_OK) != 0)
        throw StatementError(ReadOnlyText, SQLITE_READONLY);
    if (!headerIsThere(handle))
        throw StatementError(NotADatabaseText, SQLITE_NOTADB);
}

bool OpenedFile::startsAsDatabase(const QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandleOf(db);
    return handle && headerIsThere(handle);
}
