#pragma once

#include <QString>

// Puts a backup back in the place of a database file. The backup must pass the tool's check (SQLite's integrity
// check and every table of the program); the file it replaces is never removed, but renamed beside itself, with
// its write-ahead log and journal, as NAME-replaced-YYYYMMDD-HHMMSS, so that nothing it still holds is lost.
namespace DatabaseRestore {

// Restores `backup` as `file` and returns the name the replaced file got, empty when there was none. Throws
// ToolError when the backup is not in order or the restore fails; `file` is then as it was.
QString restore(const QString &backup, const QString &file);

} // namespace DatabaseRestore
