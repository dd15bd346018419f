/*
 * Each account change calls one stored procedure on the server through a shared helper, which
 * prepares the call on the named connection, binds the arguments in order as positional values and
 * returns the server's error text, or an empty string when the call ran.
 */
#include "ServerAccounts.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString call(const QString &connectionName, const QString &statement, const QVariantList &values)
{
    // False fetches the named connection as it stands, without opening it.
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    query.prepare(statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec() ? QString() : query.lastError().databaseText();
}

} // namespace

namespace ServerAccounts {

QString make(const QString &connectionName, const QString &name, const QString &password)
{
    return call(connectionName, QStringLiteral("call vek_account_maken(?, ?, 1)"), {name, password});
}

QString rename(const QString &connectionName, const QString &name, const QString &newName)
{
    return call(connectionName, QStringLiteral("call vek_account_hernoemen(?, ?)"), {name, newName});
}

QString setPassword(const QString &connectionName, const QString &name, const QString &password)
{
    return call(connectionName, QStringLiteral("call vek_account_wachtwoord(?, ?, 1)"), {name, password});
}

QString remove(const QString &connectionName, const QString &name)
{
    return call(connectionName, QStringLiteral("call vek_account_verwijderen(?)"), {name});
}

} // namespace ServerAccounts
