#pragma once

#include <QString>

struct sqlite3;

// A database file as it is at one moment: a read-only connection of its own, in a read transaction begun when
// the snapshot is taken. Others may write on meanwhile (with the write-ahead log); what is read through the
// snapshot stays as it was. The connection may be handed to another thread, one at a time.
class SqliteSnapshot
{
public:
    explicit SqliteSnapshot(const QString &file);
    ~SqliteSnapshot();
    SqliteSnapshot(const SqliteSnapshot &) = delete;
    SqliteSnapshot &operator=(const SqliteSnapshot &) = delete;

    // Null when the file could not be read; error() says why.
    sqlite3 *handle() const { return m_db; }
    const QString &error() const { return m_error; }

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
};
