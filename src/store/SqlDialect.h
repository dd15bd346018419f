#pragma once

#include <QString>

class QSqlError;

// The few places where the statements meet a difference between SQLite and a MariaDB or MySQL server. The
// statements keep their lines; on SQLite everything passes unchanged.
namespace SqlDialect {

// Whether the connection named `connectionName` is on a MariaDB or MySQL server.
bool onServer(const QString &connectionName);

// Table `name` as the connection named `connectionName` knows it. SQLite compares table names without regard to
// case; a server on Linux does not, so there a table is spelled as the schema spells it ("query_log" is the
// table Query_log).
QString tableName(const QString &connectionName, const QString &name);

// The code of a failure `error` of the connection named `connectionName` in SQLite's terms (its extended result
// codes), so that one rule tells a full disk, a busy database or a pair stored twice on both stores. A server's
// failure without an SQLite counterpart gets 0: it is told in the server's own words. A lost connection gets
// DatabaseFault::ConnectionLost, a write that lost against another's DatabaseFault::WriteConflict.
int faultCode(const QString &connectionName, const QSqlError &error);

// The statement that begins a transaction which will write: on SQLite it takes the write lock at once, so
// that what the transaction reads stays true until it commits.
QString beginWriting(const QString &connectionName);

} // namespace SqlDialect
