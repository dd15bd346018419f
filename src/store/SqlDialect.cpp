#include "SqlDialect.h"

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

bool onServer(const QString &connectionName)
{
    return QSqlDatabase::database(connectionName, false).driverName() == QLatin1String("QMYSQL");
}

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
    {1213, 5},    // a deadlock, the transaction rolled back
};

} // namespace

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
    return 0;
}

QString beginWriting(const QString &connectionName)
{
    return onServer(connectionName) ? QStringLiteral("start transaction") : QStringLiteral("begin immediate");
}

} // namespace SqlDialect
