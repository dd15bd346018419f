#include "LoggedStatements.h"

#include "Sqlite.h"
#include "Timing.h"

LoggedStatements::LoggedStatements(const QString &connectionName) : m_db(Sqlite::handleOf(connectionName)) {}

void LoggedStatements::mark()
{
    m_mark = Sqlite::firstText(m_db, "select coalesce(max(rowid), 0) from Query_log").toLongLong();
}

QByteArrayList LoggedStatements::sinceMark() const
{
    const QByteArrayList statements = Sqlite::firstColumn(m_db, "select QryLog_sql from Query_log where rowid > " +
                                                                    QByteArray::number(m_mark) + " order by rowid");
    if (statements.isEmpty())
        qFatal("the action logged no statement");
    return statements;
}

double LoggedStatements::run(const QByteArrayList &statements) const
{
    const Timing::Stopwatch watch;
    for (const QByteArray &statement : statements)
        Sqlite::readAll(m_db, statement);
    return watch.milliseconds();
}
