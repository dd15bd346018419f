/*
 * Text becomes a quoted literal with inner quotes doubled; reals become decimal text with a point.
 */
#include "SqlValues.h"

namespace SqlValues {

QString QuotedText(const QString &text)
{
    QString quoted = text;
    // For example, O'Brien becomes 'O''Brien'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString FloatToSql(double value)
{
    return QString::number(value, 'g', 15).replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace SqlValues
