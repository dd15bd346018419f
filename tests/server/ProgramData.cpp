/*
 * Keeps the test's view of the program's data in one place. Until moveToServer() has made
 * m_database, exec() and value() go to the local test file. From then on they go to that server
 * database instead. The destructor of the ServerDatabase, run when this object goes, drops the
 * server copy again.
 */
#include "ProgramData.h"

#include "Configuration.h"
#include "TestDatabase.h"
#include "ToolProcess.h"

ProgramData::ProgramData(TestDatabase &local) : ProgramData(local, MariaDbTestServer::fromEnvironment()) {}

ProgramData::ProgramData(TestDatabase &local, const MariaDbTestServer &server) : m_local(local), m_server(server) {}

ProgramData::~ProgramData() = default;

bool ProgramData::moveToServer(Configuration &configuration)
{
    // Made first, because the tool's copy needs its random name and address.
    m_database = std::make_unique<ServerDatabase>(m_server);
    const QString file = m_folder.filePath(QStringLiteral("uren.db"));
    // The tool copies from a file, so the local data are first written into this object's
    // temporary folder.
    if (!m_local.copyTo(file))
        return false;
    const ToolRun copy = runTool({QStringLiteral("copy"), file, m_database->address()}, m_database->toolEnvironment());
    if (copy.exitCode != 0) {
        qWarning("%s", qPrintable(copy.output));
        return false;
    }
    configuration.ExternalDatabase = true;
    // The port goes into Hostname after a colon, since the settings have no field of its own for
    // it.
    configuration.Hostname = m_server.host + QLatin1Char(':') + m_server.port;
    configuration.Catalog = m_database->name();
    configuration.Username = m_server.user;
    configuration.Password = m_server.password;
    return true;
}

bool ProgramData::exec(const QString &sql)
{
    return m_database ? TestDatabase::exec(m_database->connection(), sql) : m_local.exec(sql);
}

QVariant ProgramData::value(const QString &sql)
{
    return m_database ? TestDatabase::value(m_database->connection(), sql) : m_local.value(sql);
}
