#pragma once

#include <QSqlDatabase>
#include <QString>

// A database file opened for reading only, for as long as the object lives; a missing file is never made. A
// statement waits a few seconds for another program's lock on the file before it fails.
class ReadOnlyDatabase
{
public:
    // Throws ToolError when `path` does not exist, is no file or cannot be opened.
    explicit ReadOnlyDatabase(const QString &path);
    ~ReadOnlyDatabase();
    ReadOnlyDatabase(const ReadOnlyDatabase &) = delete;
    ReadOnlyDatabase &operator=(const ReadOnlyDatabase &) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_connectionName, false); }

private:
    QString m_connectionName;
};
