#include "DisplayFormat.h"

#include "AmountTexts.h"

#include <cmath>

namespace DisplayFormat {

QString hoursMinutes(double dayFraction)
{
    if (!std::isfinite(dayFraction))
        dayFraction = 0;
    const qint64 minutes = std::llround(dayFraction * 24 * 60);
    const qint64 whole = std::llabs(minutes);
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString percent(double share)
{
    if (!std::isfinite(share))
        share = 0;
    return QStringLiteral("%1 %").arg(std::llround(share * 100));
}

QString apply(Kind kind, const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (kind) {
    case Kind::HoursMinutes:
        return hoursMinutes(value.toDouble());
    case Kind::Decimal:
        return AmountTexts::decimal(value.toDouble());
    case Kind::Money:
        return AmountTexts::euros(value.toDouble());
    case Kind::Text:
        break;
    }
    return value.toString();
}

double number(Kind kind, const QVariant &value)
{
    const double number = value.toDouble();
    if (kind == Kind::Money && std::isfinite(number))
        return std::round(number * 100.0) / 100.0;
    return number;
}

} // namespace DisplayFormat
