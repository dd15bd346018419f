#pragma once

#include "ServerAddress.h"

#include <QSqlDatabase>
#include <QString>

// The database tool's connection to a server: to the first node of the address that answers, as the address's
// user, in a strict session, so that a value the server cannot hold exactly is refused rather than changed.
namespace ServerSession {

// Opens the Qt connection `connectionName` (added when missing) on `database` (none when empty). Throws ToolError.
QSqlDatabase open(const QString &connectionName, const ServerAddress &address, const QString &password,
                  const QString &database);

} // namespace ServerSession
