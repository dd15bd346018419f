#include "DisplayFormat.h"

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
    case Kind::Text:
        break;
    }
    return value.toString();
}

} // namespace DisplayFormat
