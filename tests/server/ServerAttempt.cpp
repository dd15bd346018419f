/*
 * Sorts a statement's result into Refused, NoRow or SomeRows. It uses the query's error, the
 * number in a select's first column, or the number of rows a change touched.
 */
#include "ServerAttempt.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

ServerAttempt ServerAttempt::run(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        return {Refused, query.lastError().text()};
    if (query.isSelect()) {
        // A select that returns no row counts as 0, so it gives NoRow.
        const int rows = query.next() ? query.value(0).toInt() : 0;
        return {rows > 0 ? SomeRows : NoRow, QString::number(rows)};
    }
    return {query.numRowsAffected() > 0 ? SomeRows : NoRow, QString::number(query.numRowsAffected())};
}
