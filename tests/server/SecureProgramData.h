#pragma once

#include "MariaDbTestServer.h"
#include "ProgramData.h"
#include "TeamAccounts.h"

#include <QMap>
#include <QString>
#include <memory>

struct Configuration;
class TestDatabase;

// The program's data on the test server in secure team mode, as a team has them after vek-database secure: the
// local data copied onto a fresh server database, converted by the tool as the server's administrator, and the
// settings naming no server account and trusting the test authority. The accounts made go with this object.
class SecureProgramData
{
public:
    explicit SecureProgramData(TestDatabase &local,
                               const MariaDbTestServer &server = MariaDbTestServer::fromEnvironment());
    ~SecureProgramData();

    // Copies the data onto the server, runs `beforeConversion` there when given, converts the database and points
    // `configuration` at it.
    bool make(Configuration &configuration, const QString &beforeConversion = QString());

    // Sets `person`'s own password with their expired one, as the first login does; empty when done, else why not.
    QString replaceExpired(const QString &person, const QString &expired, const QString &own) const;
    // Every line of the statement log, as the server's administrator reads them.
    QStringList log() const;

    // Every person's one-time password, by name, as the conversion printed them.
    QMap<QString, QString> passwords;

private:
    MariaDbTestServer m_server;
    ProgramData m_data;
    std::unique_ptr<TeamAccounts> m_team;
    QString m_host, m_database, m_authority;
};
