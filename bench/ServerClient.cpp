/*
 * Runs statements on a Qt MariaDB connection through the client library itself, without Qt's
 * result classes. handleOf takes the MYSQL handle out of the Qt driver; eachRow runs a statement
 * and streams its rows, ending the process on any error. readAll reads every value so that all
 * rows are fetched, firstColumn collects the first column, and firstText turns its first value
 * into text.
 */
#include "ServerClient.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <mysql.h>

namespace ServerClient {

namespace {

// Runs `statement` and hands every row with its column lengths to `row`; returns the number of rows.
template <typename RowReader> int eachRow(MYSQL *db, const QByteArray &statement, const RowReader &row)
{
    if (mysql_real_query(db, statement.constData(), statement.size()) != 0)
        qFatal("the server refused a statement: %s\n%s", mysql_error(db), statement.constData());
    // Rows are streamed from the server rather than stored; a statement without a result set, such
    // as a delete, gives null here and counts as no rows.
    MYSQL_RES *result = mysql_use_result(db);
    if (!result)
        return 0;
    const unsigned int columns = mysql_num_fields(result);
    int rows = 0;
    while (MYSQL_ROW values = mysql_fetch_row(result)) {
        row(values, mysql_fetch_lengths(result), columns);
        ++rows;
    }
    // A null row means either the end or a failure; only the error number tells them apart.
    const bool failed = mysql_errno(db) != 0;
    mysql_free_result(result);
    if (failed)
        qFatal("reading a result failed: %s", mysql_error(db));
    return rows;
}

} // namespace

MYSQL *handleOf(const QString &connectionName)
{
    const QVariant handle = QSqlDatabase::database(connectionName, false).driver()->handle();
    // The driver declares its handle under the client library's name for the type, or the struct's.
    if (qstrcmp(handle.typeName(), "MYSQL*") != 0 && qstrcmp(handle.typeName(), "st_mysql*") != 0)
        qFatal("connection %s is not a MariaDB connection (its handle is a %s)", qPrintable(connectionName),
               handle.typeName());
    // The variant holds the MYSQL pointer itself, so its data is read as a pointer to that
    // pointer.
    return *static_cast<MYSQL *const *>(handle.constData());
}

int readAll(MYSQL *db, const QByteArray &statement)
{
    // Volatile keeps the reads of each length and first byte from being optimised away; an SQL
    // NULL adds 0.
    volatile unsigned long touched = 0;
    return eachRow(db, statement, [&touched](MYSQL_ROW values, const unsigned long *lengths, unsigned int columns) {
        for (unsigned int c = 0; c < columns; ++c)
            touched = touched + lengths[c] + (values[c] ? static_cast<unsigned char>(values[c][0]) : 0);
    });
}

QByteArrayList firstColumn(MYSQL *db, const QByteArray &statement)
{
    QByteArrayList texts;
    eachRow(db, statement, [&texts](MYSQL_ROW values, const unsigned long *lengths, unsigned int) {
        // An SQL NULL becomes an empty array; the length is used because values may hold zero
        // bytes.
        texts << QByteArray(values[0], values[0] ? qsizetype(lengths[0]) : 0);
    });
    return texts;
}

QString firstText(MYSQL *db, const QByteArray &statement)
{
    const QByteArrayList texts = firstColumn(db, statement);
    // No row gives a null string, so for example toInt() on it yields 0.
    return texts.isEmpty() ? QString() : QString::fromUtf8(texts.first());
}

} // namespace ServerClient
