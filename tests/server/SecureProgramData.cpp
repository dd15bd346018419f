/*
 * Builds the secure team mode data in a fixed order. ProgramData copies the local data onto the
 * server, an optional statement runs on that copy, and TeamAccounts converts it with the tool as
 * administrator. The configuration then loses the shared account and gains the test authority. The
 * host, database and authority are kept for replaceExpired(), and log() needs make() to have
 * created m_team first.
 */
#include "SecureProgramData.h"

#include "Configuration.h"
#include "ExpiredPassword.h"

#include <QSqlQuery>
#include <QStringList>

SecureProgramData::SecureProgramData(TestDatabase &local, const MariaDbTestServer &server)
    : m_server(server), m_data(local, server)
{
}

SecureProgramData::~SecureProgramData() = default;

bool SecureProgramData::make(Configuration &configuration, const QString &beforeConversion)
{
    if (!m_data.moveToServer(configuration))
        return false;
    // An empty statement is skipped; a given one that fails stops make() before any conversion.
    if (!beforeConversion.isEmpty() && !m_data.exec(beforeConversion))
        return false;
    m_team = std::make_unique<TeamAccounts>(m_server, configuration.Catalog);
    const ToolRun run = m_team->secure();
    // Read even from a failed run; passwordsOf() keeps only lines of exactly two tab-separated
    // parts.
    passwords = TeamAccounts::passwordsOf(run);
    configuration.Username.clear();
    configuration.Password.clear();
    configuration.SslCa = m_server.tlsAuthority;
    m_host = configuration.Hostname;
    m_database = configuration.Catalog;
    m_authority = configuration.SslCa;
    // The configuration is changed whether or not the conversion succeeded; only the return value
    // tells.
    return run.exitCode == 0;
}

QString SecureProgramData::replaceExpired(const QString &person, const QString &expired, const QString &own) const
{
    return ExpiredPassword::replace({m_host, m_database, person, expired, m_authority}, own);
}

QStringList SecureProgramData::log() const
{
    QSqlQuery query(m_team->admin());
    query.exec(QStringLiteral("select QryLog_sql from Query_log"));
    QStringList lines;
    while (query.next())
        lines << query.value(0).toString();
    return lines;
}
