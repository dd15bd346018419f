/*
 * Prepares a MariaDB copy of a generated benchmark database and a settings file that points the
 * program at it. settingsFor derives the database name from the size and calls makeCopy. makeCopy
 * counts the entry table through a short-lived ServerConnection; unless the count equals the
 * file's entries, it drops the database and copies the file through DatabaseCopier into a
 * ServerTarget. The Configuration is then saved beside the generated files. Every server detail
 * comes from four environment variables, and any failure to reach, copy or write ends the process
 * through qFatal.
 */
#include "ServerData.h"

#include "ConfigurationFile.h"
#include "DatabaseCopier.h"
#include "ServerTarget.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

namespace ServerData {

namespace {

// The names missing checks, the same ones variable reads everywhere else in this file.
const QStringList Variables{QStringLiteral("VEK_MARIADB_HOST"), QStringLiteral("VEK_MARIADB_PORT"),
                            QStringLiteral("VEK_MARIADB_USER"), QStringLiteral("VEK_MARIADB_PASSWORD")};

QString variable(const char *name)
{
    return qEnvironmentVariable(name);
}

ServerAddress addressOf(const QString &database)
{
    ServerAddress address;
    address.user = variable("VEK_MARIADB_USER");
    // A single node; a port that is not a number becomes 0 through toInt.
    address.nodes = {{variable("VEK_MARIADB_HOST"), variable("VEK_MARIADB_PORT").toInt()}};
    address.database = database;
    return address;
}

// A connection to the server outside any database, closed at the end of its scope.
class ServerConnection
{
public:
    ServerConnection()
    {
        // No database is selected, so every statement names its database itself.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), Name);
        db.setHostName(variable("VEK_MARIADB_HOST"));
        db.setPort(variable("VEK_MARIADB_PORT").toInt());
        db.setUserName(variable("VEK_MARIADB_USER"));
        db.setPassword(variable("VEK_MARIADB_PASSWORD"));
        if (!db.open())
            qFatal("cannot reach the MariaDB server: %s", qPrintable(db.lastError().text()));
    }
    ~ServerConnection()
    {
        QSqlDatabase::database(Name, false).close();
        QSqlDatabase::removeDatabase(Name);
    }
    ServerConnection(const ServerConnection &) = delete;
    ServerConnection &operator=(const ServerConnection &) = delete;

    // The first column of the first row; -1 when the statement fails or gives no row.
    qint64 number(const QString &statement) const
    {
        QSqlQuery query(QSqlDatabase::database(Name, false));
        // A failing statement, as for a database that does not exist yet, and an empty result both
        // give -1.
        return query.exec(statement) && query.next() ? query.value(0).toLongLong() : -1;
    }
    void exec(const QString &statement) const
    {
        QSqlQuery query(QSqlDatabase::database(Name, false));
        if (!query.exec(statement))
            qFatal("the server refused %s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    }

private:
    static inline const QString Name = QStringLiteral("vek-bench-server");
};

// Copies the file of `size` onto the server, unless the server already holds every entry of it. A copy cut
// off halfway (the benchmark stopped while copying) leaves tables without their rows: it is made again.
void makeCopy(const BenchData::Size &size, const QString &database)
{
    {
        // The inner scope closes and removes this connection before the copy opens its own.
        const ServerConnection server;
        // Example: a file of 50000 entries whose copy stopped after 12000 rows counts 12000, is
        // not whole, and is dropped and copied again.
        const bool whole =
            server.number(QStringLiteral("select count(*) from `%1`.urenregistratie").arg(database)) == size.entries;
        if (whole)
            return;
        server.exec(QStringLiteral("drop database if exists `%1`").arg(database));
    }
    const QString file = BenchData::database(size);
    std::fprintf(stderr, "copying %s onto the server as %s\n", qPrintable(file), qPrintable(database));
    // The password travels beside the address, not inside it.
    ServerTarget target(addressOf(database), variable("VEK_MARIADB_PASSWORD"));
    QString error;
    if (!DatabaseCopier::copy(file, target, error))
        qFatal("cannot copy %s onto the server: %s", qPrintable(file), qPrintable(error));
}

} // namespace

// Example: with the port and password unset this gives "VEK_MARIADB_PORT, VEK_MARIADB_PASSWORD"; a
// variable set to an empty value counts as unset.
QString missing()
{
    QStringList names;
    for (const QString &name : Variables)
        if (qEnvironmentVariableIsEmpty(name.toLatin1().constData()))
            names << name;
    return names.join(QStringLiteral(", "));
}

QString settingsFor(const BenchData::Size &size)
{
    // Example: 10 users and 50000 entries give vek_t_bench_10_50000.
    const QString database = QStringLiteral("vek_t_bench_%1_%2").arg(size.users).arg(size.entries);
    makeCopy(size, database);
    const QString path = QDir(BenchData::folder()).filePath(database + QStringLiteral(".ini"));
    Configuration configuration;
    configuration.ExternalDatabase = true;
    // The settings keep host and port in one text, as "host:port".
    configuration.Hostname = variable("VEK_MARIADB_HOST") + QLatin1Char(':') + variable("VEK_MARIADB_PORT");
    configuration.Catalog = database;
    configuration.Username = variable("VEK_MARIADB_USER");
    configuration.Password = variable("VEK_MARIADB_PASSWORD");
    configuration.LastUsername = BenchData::UserName;
    if (!ConfigurationFile(path).save(configuration))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace ServerData
