#include "MariaDbTestServer.h"

#include <QDir>
#include <QSqlError>
#include <QStringList>

namespace {

// The client library reads its default port and socket once, when it is first used; these are set before
// main() runs. The port is the test server's, since the settings name a host only. The default socket names
// a file that does not exist, so an empty host (which means this computer's socket) never reaches a server
// that happens to run on this machine.
const bool clientDefaultsSet = [] {
    if (qEnvironmentVariableIsSet("VEK_MARIADB_PORT"))
        qputenv("MYSQL_TCP_PORT", qgetenv("VEK_MARIADB_PORT"));
    qputenv("MYSQL_UNIX_PORT", QDir::temp().filePath(QStringLiteral("vek-no-server/mysqld.sock")).toUtf8());
    return true;
}();

} // namespace

MariaDbTestServer MariaDbTestServer::fromEnvironment()
{
    Q_UNUSED(clientDefaultsSet)
    return {qEnvironmentVariable("VEK_MARIADB_HOST"),       qEnvironmentVariable("VEK_MARIADB_PORT"),
            qEnvironmentVariable("VEK_MARIADB_USER"),       qEnvironmentVariable("VEK_MARIADB_PASSWORD"),
            qEnvironmentVariable("VEK_MARIADB_DATABASE"),   qEnvironmentVariable("VEK_MARIADB_EMPTY_DATABASE"),
            qEnvironmentVariable("VEK_MARIADB_ADMIN_USER"), qEnvironmentVariable("VEK_MARIADB_ADMIN_PASSWORD"),
            qEnvironmentVariable("VEK_MARIADB_TLS_CA"),     qEnvironmentVariable("VEK_MARIADB_OTHER_CA")};
}

QString MariaDbTestServer::missing() const
{
    QStringList names;
    const QPair<const char *, const QString *> variables[] = {{"VEK_MARIADB_HOST", &host},
                                                              {"VEK_MARIADB_PORT", &port},
                                                              {"VEK_MARIADB_USER", &user},
                                                              {"VEK_MARIADB_PASSWORD", &password},
                                                              {"VEK_MARIADB_DATABASE", &database},
                                                              {"VEK_MARIADB_EMPTY_DATABASE", &emptyDatabase},
                                                              {"VEK_MARIADB_ADMIN_USER", &adminUser},
                                                              {"VEK_MARIADB_ADMIN_PASSWORD", &adminPassword},
                                                              {"VEK_MARIADB_TLS_CA", &tlsAuthority},
                                                              {"VEK_MARIADB_OTHER_CA", &otherAuthority}};
    for (const auto &[name, value] : variables)
        if (value->isEmpty())
            names << QString::fromLatin1(name);
    return names.join(QStringLiteral(", "));
}

bool MariaDbTestServer::missingIsAllowed()
{
    return qEnvironmentVariable("VEK_ALLOW_NO_MARIADB") == QStringLiteral("1");
}

QSqlDatabase MariaDbTestServer::open(const QString &connectionName, const QString &user, const QString &password,
                                     const QString &database) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    db.setHostName(host);
    db.setPort(port.toInt());
    db.setUserName(user);
    db.setPassword(password);
    db.setDatabaseName(database);
    if (!db.open())
        qWarning("cannot connect to the test server as %s: %s", qPrintable(user), qPrintable(db.lastError().text()));
    return db;
}
