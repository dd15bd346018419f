#include "SqlDialect.h"

#include "DatabaseFault.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

namespace SqlDialect {

namespace {

// Every table of the schema, spelled as the schema spells it.
const QStringList SchemaTables{QStringLiteral("gebruikers"),        QStringLiteral("klanten"),
                               QStringLiteral("projecten"),         QStringLiteral("activiteiten"),
                               QStringLiteral("urenregistratie"),   QStringLiteral("gebruikers_klanten"),
                               QStringLiteral("klanten_projecten"), QStringLiteral("projecten_activiteiten"),
                               QStringLiteral("Query_log"),         QStringLiteral("app_lang")};

// A server's error numbers and the SQLite result codes that mean the same to a person.
struct ServerFault
{
    int serverCode;
    int sqliteCode;
};
constexpr ServerFault ServerFaults[] = {
    {1062, 2067}, // a duplicate entry for a unique key: SQLITE_CONSTRAINT_UNIQUE
    {1021, 13},   // the server's disk is full: SQLITE_FULL
    {1114, 13},   // the table is full
    {1205, 5},    // a lock wait timed out: SQLITE_BUSY
};
// A deadlock, or a write that lost a cluster's certification: the transaction was rolled back.
constexpr int WriteConflictCode = 1213;

// A server's error numbers (and its client library's) for a connection that is gone or cannot be made.
constexpr int ConnectionLostCodes[] = {
    1927, // the connection was killed
    2002, // cannot connect through the socket
    2003, // cannot connect to the host
    2006, // the server has gone away
    2013, // the connection was lost during a request
    2055, // the connection was lost, with the system's reason
    4031, // the server closed the connection after it was idle too long
};

} // namespace

bool onServer(const QString &connectionName)
{
    return QSqlDatabase::database(connectionName, false).driverName() == QLatin1String("QMYSQL");
}

QString tableName(const QString &connectionName, const QString &name)
{
    if (!onServer(connectionName))
        return name;
    for (const QString &table : SchemaTables)
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    return name;
}

int faultCode(const QString &connectionName, const QSqlError &error)
{
    const int code = error.nativeErrorCode().toInt();
    if (!onServer(connectionName))
        return code;
    for (const ServerFault &fault : ServerFaults)
        if (fault.serverCode == code)
            return fault.sqliteCode;
    if (code == WriteConflictCode)
        return DatabaseFault::WriteConflict;
    for (int lost : ConnectionLostCodes)
        if (lost == code)
            return DatabaseFault::ConnectionLost;
    return 0;
}

QString beginWriting(const QString &connectionName)
{
    return onServer(connectionName) ? QStringLiteral("start transaction") : QStringLiteral("begin immediate");
}

} // namespace SqlDialect
