#include "ConnectionProbe.h"

#include "DatabaseConnection.h"
#include "Statement.h"
#include "StatementError.h"

#include <QAtomicInt>
#include <QSqlDatabase>

namespace {

QAtomicInt externalCounter;

bool probeSucceeds(const QString &connectionName)
{
    try {
        Statement probe(connectionName);
        probe.add(ConnectionProbe::ProbeStatement);
        probe.open();
        probe.close();
        return true;
    } catch (const StatementError &) {
        return false;
    }
}

} // namespace

namespace ConnectionProbe {

bool localReachable(const QString &databaseFile)
{
    DatabaseConnection connection;
    return connection.connectLocal(databaseFile) && probeSucceeds(connection.name());
}

bool externalReachable(const ExternalServer &server)
{
    const QString name = QStringLiteral("vek-external-probe-%1").arg(externalCounter.fetchAndAddRelaxed(1));
    bool reachable = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(server.host);
        db.setDatabaseName(server.database);
        db.setUserName(server.user);
        db.setPassword(server.password);
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%1;"
                                            "MYSQL_OPT_WRITE_TIMEOUT=%1")
                                 .arg(TimeoutSeconds));
        reachable = db.open() && probeSucceeds(name);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return reachable;
}

} // namespace ConnectionProbe
