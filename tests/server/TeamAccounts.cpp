/*
 * Wraps the tool's secure conversion of one database and the cleanup of what it leaves on the
 * server. Tool runs get the administrator's address and password through runAsAdmin(). admin()
 * opens one named administrator connection on the database on first use, and later calls reuse it.
 * The destructor uses that connection to find each user mapped to the team role at host %, drops
 * those users and then the role, and finally removes the connection.
 */
#include "TeamAccounts.h"

#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QStringList>

TeamAccounts::TeamAccounts(const MariaDbTestServer &server, const QString &database)
    : m_server(server), m_database(database), m_connectionName(QStringLiteral("team-admin-") + database)
{
}

TeamAccounts::~TeamAccounts()
{
    {
        // The role's name is the tool's: vek_team_ and the database's name.
        const QString role = QStringLiteral("vek_team_") + m_database;
        QSqlQuery query(admin());
        // Only accounts mapped to this database's role with host '%' are found, so accounts of
        // other test databases stay.
        query.prepare(QStringLiteral("select User from mysql.roles_mapping where Role = ? and Host = '%'"));
        query.addBindValue(role);
        query.exec();
        // All names are read before the first drop, so no drop runs while this result is still
        // being read.
        QStringList accounts;
        while (query.next())
            accounts << query.value(0).toString();
        for (const QString &account : accounts) {
            QSqlQuery drop(admin());
            // The account name goes in as a bound value, and quote() turns it into a string
            // literal inside the statement built for execute immediate.
            drop.prepare(QStringLiteral("execute immediate concat('drop user ', quote(?), '@''%''')"));
            drop.addBindValue(account);
            drop.exec();
        }
        // The role is dropped last, after the accounts that held it.
        QSqlQuery(admin()).exec(QStringLiteral("drop role if exists ") + role);
    }
    // Done outside the block, so no query still uses the connection when it is removed.
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString TeamAccounts::adminAddress() const
{
    return QStringLiteral("mysql://%1@%2:%3/%4").arg(m_server.adminUser, m_server.host, m_server.port, m_database);
}

ToolRun TeamAccounts::runAsAdmin(const QString &command, const QStringList &options) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VEK_DATABASE_PASSWORD"), m_server.adminPassword);
    const ToolRun run = runTool(QStringList{command, adminAddress()} + options, environment);
    // A failed run's output is printed here, so callers need only check the exit code.
    if (run.exitCode != 0)
        qWarning("%s", qPrintable(run.output));
    return run;
}

ToolRun TeamAccounts::secure(const QString &passwordsFile) const
{
    return runAsAdmin(QStringLiteral("secure"), passwordsFile.isEmpty()
                                                    ? QStringList()
                                                    : QStringList{QStringLiteral("--passwords"), passwordsFile});
}

QMap<QString, QString> TeamAccounts::passwordsOf(const ToolRun &run)
{
    QMap<QString, QString> passwords;
    // A line NAME<tab>PASSWORD becomes one entry. Lines with no tab or with more than one are
    // skipped, and a repeated name keeps its last password.
    for (const QString &line : run.standardOutput.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() == 2)
            passwords.insert(parts[0], parts[1]);
    }
    return passwords;
}

QSqlDatabase TeamAccounts::admin() const
{
    if (QSqlDatabase::contains(m_connectionName))
        return QSqlDatabase::database(m_connectionName);
    return m_server.open(m_connectionName, m_server.adminUser, m_server.adminPassword, m_database);
}
