/*
 * Gives one test a database of its own on the test server, under a random name, through two named
 * Qt connections. One connection has no database and is used for creating, checking, listing and
 * dropping. The other is on the database itself and serves the test's queries. open() adds each
 * connection on first use and reuses it after that. The destructor drops the database and removes
 * both connections.
 */
#include "ServerDatabase.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

ServerDatabase::ServerDatabase(const MariaDbTestServer &server)
    : m_server(server),
      m_name(QStringLiteral("vek_t_%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))),
      m_connectionName(QStringLiteral("server-database-") + m_name),
      m_serverConnectionName(QStringLiteral("server-") + m_name)
{
}

ServerDatabase::~ServerDatabase()
{
    {
        // The drop runs on the connection without a database, so it works even if the database was
        // never made. The query is scoped so it is gone before its connection is removed below.
        QSqlQuery drop(open(m_serverConnectionName, QString()));
        if (!drop.exec(QStringLiteral("drop database if exists ") + m_name))
            qWarning("cannot drop the test database %s: %s", qPrintable(m_name), qPrintable(drop.lastError().text()));
    }
    for (const QString &name : {m_connectionName, m_serverConnectionName}) {
        // database(name, false) does not open a connection that was never opened. Closing first
        // and then removing frees the name.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

QString ServerDatabase::address() const
{
    // The password is left out of the address; the tool gets it through toolEnvironment().
    return QStringLiteral("mysql://%1@%2:%3/%4").arg(m_server.user, m_server.host, m_server.port, m_name);
}

QProcessEnvironment ServerDatabase::toolEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VEK_DATABASE_PASSWORD"), m_server.password);
    return environment;
}

QSqlDatabase ServerDatabase::connection()
{
    return open(m_connectionName, m_name);
}

QSqlDatabase ServerDatabase::open(const QString &connectionName, const QString &database)
{
    // Reuses the connection already added under this name, so repeated calls share one session and
    // do not add the name twice.
    if (QSqlDatabase::contains(connectionName))
        return QSqlDatabase::database(connectionName);
    return m_server.open(connectionName, m_server.user, m_server.password, database);
}

bool ServerDatabase::makeEmpty()
{
    QSqlQuery query(open(m_serverConnectionName, QString()));
    return query.exec(QStringLiteral("create database ") + m_name);
}

bool ServerDatabase::makeWithATable()
{
    QSqlQuery query(open(m_serverConnectionName, QString()));
    // makeEmpty() runs first in the chain, so the table anders and its row blijft are made only
    // once the database exists.
    return makeEmpty() && query.exec(QStringLiteral("create table %1.anders (naam text)").arg(m_name)) &&
           query.exec(QStringLiteral("insert into %1.anders values ('blijft')").arg(m_name));
}

bool ServerDatabase::exists()
{
    QSqlQuery query(open(m_serverConnectionName, QString()));
    query.prepare(QStringLiteral("select count(*) from information_schema.schemata where schema_name = ?"));
    query.addBindValue(m_name);
    // True only when exactly one schema has that name; a failed query counts as not existing.
    return query.exec() && query.next() && query.value(0).toInt() == 1;
}

QStringList ServerDatabase::tables()
{
    QStringList names;
    QSqlQuery query(open(m_serverConnectionName, QString()));
    query.prepare(QStringLiteral("select table_name from information_schema.tables where table_schema = ? "
                                 "order by table_name"));
    query.addBindValue(m_name);
    // A failed query leaves the list empty.
    query.exec();
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}
