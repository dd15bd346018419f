#pragma once

#include <QString>

// The few places where the statements meet a difference between SQLite and a MariaDB or MySQL server. The
// statements keep their lines; on SQLite everything passes unchanged.
namespace SqlDialect {

// Table `name` as the connection named `connectionName` knows it. SQLite compares table names without regard to
// case; a server on Linux does not, so there a table is spelled as the schema spells it ("query_log" is the
// table Query_log).
QString tableName(const QString &connectionName, const QString &name);

} // namespace SqlDialect
