#pragma once

#include <QString>

class ServerTarget;

// Copies a database file of the program (made by this tool, perhaps by an older version) onto a new database
// on a server: the program's tables as a new database gets them, the translation table with the file's own
// language columns, then every row of every table with its key, in one transaction. Keys handed out later
// continue after the highest the file ever handed out. The file is only read.
class DatabaseCopier
{
public:
    static bool copy(const QString &file, ServerTarget &target, QString &error);
};
