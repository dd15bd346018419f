#include "LoggedStatements.h"

#include "ServerClient.h"
#include "Sqlite.h"
#include "Timing.h"

#include <QSqlDatabase>

namespace {

QByteArrayList nonEmpty(const QByteArrayList &statements)
{
    if (statements.isEmpty())
        qFatal("the action logged no statement");
    return statements;
}

// On a file, through SQLite's C interface; the log's rows are found by rowid.
class FileLog : public LoggedStatements
{
public:
    explicit FileLog(const QString &connectionName) : m_db(Sqlite::handleOf(connectionName)) {}

    void mark() override
    {
        m_mark = Sqlite::firstText(m_db, "select coalesce(max(rowid), 0) from Query_log").toLongLong();
    }
    QByteArrayList sinceMark() const override
    {
        return nonEmpty(Sqlite::firstColumn(m_db, "select QryLog_sql from Query_log where rowid > " +
                                                      QByteArray::number(m_mark) + " order by rowid"));
    }
    double run(const QByteArrayList &statements) const override
    {
        const Timing::Stopwatch watch;
        for (const QByteArray &statement : statements)
            Sqlite::readAll(m_db, statement);
        return watch.milliseconds();
    }

private:
    sqlite3 *m_db;
    qint64 m_mark = 0;
};

// On a server, through the MariaDB client library. The log has no key: InnoDB keeps a table without one in the
// order its rows were inserted, so the rows after the first `m_mark` are the new ones.
class ServerLog : public LoggedStatements
{
public:
    explicit ServerLog(const QString &connectionName) : m_db(ServerClient::handleOf(connectionName)) {}

    void mark() override { m_mark = ServerClient::firstText(m_db, "select count(*) from Query_log").toLongLong(); }
    QByteArrayList sinceMark() const override
    {
        return nonEmpty(ServerClient::firstColumn(
            m_db, "select QryLog_sql from Query_log limit 18446744073709551615 offset " + QByteArray::number(m_mark)));
    }
    double run(const QByteArrayList &statements) const override
    {
        const Timing::Stopwatch watch;
        for (const QByteArray &statement : statements)
            ServerClient::readAll(m_db, statement);
        return watch.milliseconds();
    }

private:
    MYSQL *m_db;
    qint64 m_mark = 0;
};

} // namespace

std::unique_ptr<LoggedStatements> LoggedStatements::of(const QString &connectionName)
{
    if (QSqlDatabase::database(connectionName, false).driverName() == QLatin1String("QMYSQL"))
        return std::make_unique<ServerLog>(connectionName);
    return std::make_unique<FileLog>(connectionName);
}
