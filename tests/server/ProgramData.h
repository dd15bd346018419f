#pragma once

#include "MariaDbTestServer.h"
#include "ServerDatabase.h"

#include <QTemporaryDir>
#include <QVariant>
#include <memory>

struct Configuration;
class TestDatabase;

// The program's data as a test looks at them from outside, as another copy of the program would: in the local
// test file, or (after moveToServer()) in a fresh database of the MariaDB test server that the database tool
// copied the file's data to.
class ProgramData
{
public:
    // On the MariaDB test server, or on `server` (a node of the test cluster, say).
    explicit ProgramData(TestDatabase &local);
    ProgramData(TestDatabase &local, const MariaDbTestServer &server);
    ~ProgramData();

    // Copies the local data onto the server and points `configuration` at that database; from then on the
    // program and this object work on the server.
    bool moveToServer(Configuration &configuration);

    bool exec(const QString &sql);
    // The first column of the first row of a select, or an invalid value.
    QVariant value(const QString &sql);
    int count(const QString &table) { return value(QStringLiteral("select count(*) from ") + table).toInt(); }

private:
    TestDatabase &m_local;
    MariaDbTestServer m_server;
    std::unique_ptr<ServerDatabase> m_database;
    QTemporaryDir m_folder;
};
