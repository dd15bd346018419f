#pragma once

#include <QByteArrayList>
#include <QString>
#include <memory>

// The floor of a window's action: the very statements the action opened, read back from the statement log
// (table Query_log, the rows it added) and run again through the database's own client interface on the
// program's own connection, so that both find the same pages in the same cache.
class LoggedStatements
{
public:
    virtual ~LoggedStatements() = default;

    // The log of the program's connection `connectionName`: on its SQLite file or on its server.
    static std::unique_ptr<LoggedStatements> of(const QString &connectionName);

    // Remembers the end of the log: what is logged after this belongs to the next action.
    virtual void mark() = 0;
    // The statements logged since mark().
    virtual QByteArrayList sinceMark() const = 0;
    // Runs `statements` to their ends; returns the milliseconds they took.
    virtual double run(const QByteArrayList &statements) const = 0;
};
