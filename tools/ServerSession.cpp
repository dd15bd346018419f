#include "ServerSession.h"

#include "ToolError.h"
#include "ToolSql.h"

#include <QSqlError>

namespace {

// Strict, so that a text too long for its column or a wrong number fails instead of being changed; a key 0
// copied from a file stays 0 instead of taking the next key.
const QString SessionMode =
    QStringLiteral("STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION,NO_AUTO_VALUE_ON_ZERO");

} // namespace

namespace ServerSession {

QSqlDatabase open(const QString &connectionName, const ServerAddress &address, const QString &password,
                  const QString &database)
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    if (!db.isValid())
        throw ToolError(QStringLiteral("the MySQL driver of Qt is missing (Debian package libqt6sql6-mysql)"));
    db.close();
    db.setUserName(address.user);
    db.setPassword(password);
    db.setDatabaseName(database);
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=15"));
    // On a cluster, the first node that answers.
    bool opened = false;
    for (const ExternalServer::HostAndPort &node : address.nodes) {
        db.setHostName(node.host);
        db.setPort(node.port);
        if ((opened = db.open()))
            break;
    }
    if (!opened)
        throw ToolError(QStringLiteral("cannot connect to %1: %2").arg(address.describe(), db.lastError().text()));
    ToolSql::execText(db, QStringLiteral("set session sql_mode = '%1'").arg(SessionMode));
    return db;
}

} // namespace ServerSession
