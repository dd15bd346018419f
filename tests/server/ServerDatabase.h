#pragma once

#include "MariaDbTestServer.h"

#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QString>

// A database of its own on the MariaDB test server, named vek_t_ and a random suffix, for one test: the tool
// makes it, the test looks into it, and it is dropped when the fixture goes.
class ServerDatabase
{
public:
    explicit ServerDatabase(const MariaDbTestServer &server);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    const QString &name() const { return m_name; }
    // The address the tool takes: mysql://USER@HOST:PORT/NAME.
    QString address() const;
    // The environment for the tool, with the user's password in VEK_DATABASE_PASSWORD.
    QProcessEnvironment toolEnvironment() const;
    // A connection to the database (which must exist by then).
    QSqlDatabase connection();
    // Makes the database beforehand, empty.
    bool makeEmpty();
    // Makes the database beforehand, holding one table with one row.
    bool makeWithATable();
    bool exists();
    // The tables the database holds, by name.
    QStringList tables();

private:
    QSqlDatabase open(const QString &connectionName, const QString &database);

    MariaDbTestServer m_server;
    QString m_name;
    QString m_connectionName;
    QString m_serverConnectionName;
};
