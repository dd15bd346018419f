#include "UnchangedRow.h"

#include "DatabaseFault.h"
#include "SqlValues.h"
#include "Statement.h"
#include "StatementError.h"

#include <QSqlDatabase>
#include <QtMath>

UnchangedRow UnchangedRow::read(const Statement &statement, const QStringList &columns)
{
    UnchangedRow row;
    for (const QString &column : columns)
        row.m_values.append({column, statement.field(column)});
    return row;
}

QStringList UnchangedRow::conditionLines() const
{
    QStringList lines;
    for (const auto &[column, value] : m_values) {
        QString condition;
        if (value.isNull()) {
            condition = column + QStringLiteral(" is null");
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double number = value.toDouble();
            const double margin = 1e-9 * qMax(1.0, qAbs(number));
            condition =
                QStringLiteral("%1 between %2 and %3")
                    .arg(column, SqlValues::FloatToSql(number - margin), SqlValues::FloatToSql(number + margin));
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                   value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong) {
            condition = column + QStringLiteral(" = ") + QString::number(value.toLongLong());
        } else {
            condition = column + QStringLiteral(" = ") + SqlValues::QuotedText(value.toString());
        }
        lines << QStringLiteral("and   ") + condition;
    }
    return lines;
}

bool UnchangedRow::runOn(Statement &change) const
{
    for (const QString &line : conditionLines())
        change.add(line);
    for (bool sentAgain = false;; sentAgain = true) {
        try {
            change.exec();
            break;
        } catch (const StatementError &error) {
            change.close();
            if (error.code() == DatabaseFault::WriteConflict)
                return false;
            // The line went down with the change and the connection is open again (on a cluster, on the next
            // node). The change goes once more, still only to the row as it was read: one that the server did
            // before the line went down is not done twice, it finds the row changed.
            if (error.code() != DatabaseFault::ConnectionLost || sentAgain ||
                !QSqlDatabase::database(change.connectionName(), false).isOpen())
                throw;
        }
    }
    const bool changed = change.rowsAffected() > 0;
    change.close();
    return changed;
}

QVariant UnchangedRow::value(const QString &column) const
{
    for (const auto &[name, value] : m_values)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return value;
    return QVariant();
}
