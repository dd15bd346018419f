/*
 * Checks reachability with throwaway DatabaseConnection objects and a probe query that returns no
 * rows. A StatementError thrown by the probe counts as not reached.
 */
#include "ConnectionProbe.h"

#include "DatabaseConnection.h"
#include "DatabaseFault.h"
#include "Statement.h"
#include "StatementError.h"

#include <QSqlError>

namespace {

bool probeSucceeds(const QString &connectionName)
{
    try {
        Statement probe(connectionName);
        // "where 1=0" reads no rows, but the statement still fails when the table is missing.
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
    // The && means the probe runs only on a connection that opened.
    return connection.connectLocal(databaseFile) && probeSucceeds(connection.name());
}

bool externalReachable(const ExternalServer &server)
{
    DatabaseConnection connection;
    if (connection.connectServer(server))
        return probeSucceeds(connection.name());
    return server.user.isEmpty() && !connection.refusedServer() &&
           DatabaseFault::ofLogin(connection.database().lastError().nativeErrorCode().toInt()) ==
               DatabaseFault::Login::Refused;
}

} // namespace ConnectionProbe
