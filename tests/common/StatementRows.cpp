/*
 * Turns statement results into plain rows of QVariant for comparing in tests. keptRows reads the
 * rows an opened statement keeps. HandedRows gathers rows handed over one at a time, with the
 * width that columnsKnown fixed. firstDifference reports the first mismatch between two such row
 * lists.
 */
#include "StatementRows.h"

Rows keptRows(const Statement &statement)
{
    Rows rows;
    for (int row = 0; row < statement.recordCount(); ++row) {
        QVector<QVariant> values;
        for (int column = 0; column < statement.columnCount(); ++column)
            values << statement.value(row, column);
        rows << values;
    }
    return rows;
}

void HandedRows::columnsKnown(const Statement &statement)
{
    columns = statement.columnNames();
}

// Reads as many values as columnsKnown recorded names, so columnsKnown must come first; before it,
// every row collected is empty.
void HandedRows::row(const StatementRow &row)
{
    QVector<QVariant> values;
    for (int column = 0; column < columns.size(); ++column)
        values << row.value(column);
    rows << values;
}

namespace {

QString shown(const QVariant &value)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(value.typeName()),
                                       value.isNull() ? QStringLiteral("null") : value.toString());
}

} // namespace

QString firstDifference(const Rows &expected, const Rows &actual, const QStringList &columns)
{
    if (actual.size() != expected.size())
        return QStringLiteral("%1 rows instead of %2").arg(actual.size()).arg(expected.size());
    for (int row = 0; row < expected.size(); ++row)
        for (int column = 0; column < columns.size(); ++column) {
            const QVariant &one = expected[row].value(column);
            const QVariant &other = actual[row].value(column);
            // A value differs when its type, its nullness or the value itself differs; columns
            // beyond the given names are never compared, and a differing row count is reported
            // before any value.
            if (one.metaType() != other.metaType() || one.isNull() != other.isNull() || one != other)
                return QStringLiteral("row %1, %2: %3 instead of %4")
                    .arg(row)
                    .arg(columns[column], shown(other), shown(one));
        }
    return QString();
}
