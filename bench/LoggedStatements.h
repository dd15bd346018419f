#pragma once

#include <QByteArrayList>
#include <QString>

struct sqlite3;

// The floor of a window's action: the very statements the action opened, read back from the statement log
// (table Query_log, the rows it added, by rowid) and run again through SQLite's C interface on the program's
// own connection, so that both find the same pages in the same cache.
class LoggedStatements
{
public:
    explicit LoggedStatements(const QString &connectionName);

    // Remembers the end of the log: what is logged after this belongs to the next action.
    void mark();
    // The statements logged since mark().
    QByteArrayList sinceMark() const;
    // Runs `statements` to their ends; returns the milliseconds they took.
    double run(const QByteArrayList &statements) const;

private:
    sqlite3 *m_db;
    qint64 m_mark = 0;
};
