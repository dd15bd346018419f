#pragma once

#include "ExternalServer.h"

#include <QString>

// Tries whether a database can be reached and holds a table gebruikers. Each try opens a short-lived
// connection of its own, separate from the program's connection, and closes and removes it afterwards.
// Nothing is read or written.
namespace ConnectionProbe {

inline const QString ProbeStatement = QStringLiteral("select * from gebruikers where 1=0");
// The SQLite file must already exist: a missing file fails and is not created.
bool localReachable(const QString &databaseFile);
// An empty host is left to the client library, which then looks for a server on this computer. Without a user
// (secure team mode: every person logs in with their own account), a server that answers, and refuses a login
// without an account, counts as reached: the database itself can only be looked into by a person.
bool externalReachable(const ExternalServer &server);

} // namespace ConnectionProbe
