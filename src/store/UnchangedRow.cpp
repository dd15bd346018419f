#include "UnchangedRow.h"

#include "SqlValues.h"
#include "Statement.h"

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
