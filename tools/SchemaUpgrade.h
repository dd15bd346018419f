#pragma once

#include "ServerAddress.h"

#include <QString>
#include <QStringList>

// Brings a database made by an earlier version of the tool up to the schema: it adds every table the schema has
// and the database lacks, with its indexes, and changes nothing that is there. Running it again does nothing.
namespace SchemaUpgrade {

// The statements of `schema` (tables and their indexes) for the tables missing from `present` (compared without
// regard to case, as SQLite compares table names), in the order of the schema.
QStringList missingStatements(const QStringList &schema, const QStringList &present);

// Adds the missing tables to the database file `path` in one transaction; returns the tables added. Throws
// ToolError, leaving the file as it was.
QStringList upgradeFile(const QString &path);

// Adds the missing tables to a database on a server; on a database in secure team mode they go behind their
// views, granted to the team's role, as the secure command puts them (which needs the server's administrator).
// Returns the tables added, with those an earlier run added whose views it makes now. Throws ToolError.
QStringList upgradeServer(const ServerAddress &address, const QString &password);

} // namespace SchemaUpgrade
