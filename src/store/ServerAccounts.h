#pragma once

#include <QString>

// The server accounts of a team in secure team mode, kept by an application manager together with the users:
// calls of the team's procedures on the server (see db/secure-routines-mariadb.sql), with the names and passwords
// as bound values, never in a statement's text. Each returns the server's message when it refused, else nothing.
namespace ServerAccounts {

// A new account for the user `name`, with a one-time password.
QString make(const QString &connectionName, const QString &name, const QString &password);
QString rename(const QString &connectionName, const QString &name, const QString &newName);
// A new one-time password for the account `name`.
QString setPassword(const QString &connectionName, const QString &name, const QString &password);
QString remove(const QString &connectionName, const QString &name);

} // namespace ServerAccounts
