#pragma once

#include "MariaDbTestServer.h"
#include "ToolProcess.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>

// Secure team mode for one database on the test server: the database tool converts it as the server's
// administrator, and the accounts and the role it made are removed again when the test is over, since they
// belong to the whole server rather than to the database.
class TeamAccounts
{
public:
    TeamAccounts(const MariaDbTestServer &server, const QString &database);
    ~TeamAccounts();
    TeamAccounts(const TeamAccounts &) = delete;
    TeamAccounts &operator=(const TeamAccounts &) = delete;

    // Runs the database tool's `command` on the database as the administrator, with `options` after the address.
    ToolRun runAsAdmin(const QString &command, const QStringList &options = {}) const;
    // Runs vek-database secure on the database, with `passwordsFile` when given.
    ToolRun secure(const QString &passwordsFile = QString()) const;
    // The one-time password of each person, by name, as a successful run printed them.
    static QMap<QString, QString> passwordsOf(const ToolRun &run);
    // The address of the database for the tool, as the administrator.
    QString adminAddress() const;
    // A connection to the database as the administrator.
    QSqlDatabase admin() const;

private:
    MariaDbTestServer m_server;
    QString m_database;
    QString m_connectionName;
};
