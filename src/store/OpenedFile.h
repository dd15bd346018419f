#pragma once

#include <QString>

class QSqlDatabase;

// The database file a connection opened, checked before every write of a connection in write-ahead-log mode.
// SQLite's rollback journal notices a file deleted, replaced or spoilt under an open connection; its write-ahead
// log writes into a log file beside it and would report such a save as done while it is lost with the old
// file. The check refuses the write as the rollback journal would. It works through SQLite's own handle of the
// file: a second handle of the program's, once closed, would drop the locks SQLite holds on the file.
class OpenedFile
{
public:
    OpenedFile() = default;
    explicit OpenedFile(const QString &path) : m_path(path) {}

    bool isEmpty() const { return m_path.isEmpty(); }

    // Throws StatementError, with the text and result code SQLite gives in the same case, when the file that
    // `db` opened has been moved, deleted or replaced, cannot be written, or no longer starts as a database.
    void verifyWritable(const QSqlDatabase &db) const;

    // Whether the file `db` opened starts as an SQLite database (an empty file does not).
    static bool startsAsDatabase(const QSqlDatabase &db);

private:
    QString m_path;
};
