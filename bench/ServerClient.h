#pragma once

#include <QByteArrayList>
#include <QString>

typedef struct st_mysql MYSQL;

// The few calls of the MariaDB client library the benchmarks make on the server: statements run there are the
// floor the program's windows on the server are measured against.
namespace ServerClient {

// The client connection under a Qt SQL connection of the QMYSQL driver.
MYSQL *handleOf(const QString &connectionName);

// Runs `statement` and reads every row to its end, each column's text and length; returns the number of rows.
// A statement that fails ends the benchmark.
int readAll(MYSQL *db, const QByteArray &statement);
// The first column of every row, as text.
QByteArrayList firstColumn(MYSQL *db, const QByteArray &statement);
// The first column of the first row as text (empty when there is no row).
QString firstText(MYSQL *db, const QByteArray &statement);

} // namespace ServerClient
