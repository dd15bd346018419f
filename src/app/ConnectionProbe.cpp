#include "ConnectionProbe.h"

#include "DatabaseConnection.h"
#include "Statement.h"
#include "StatementError.h"

namespace {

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
    DatabaseConnection connection;
    return connection.connectServer(server) && probeSucceeds(connection.name());
}

} // namespace ConnectionProbe
