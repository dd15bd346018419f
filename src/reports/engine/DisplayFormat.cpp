/*
 * Turns report values into their display texts and into the numbers that typed outputs hold.
 */
#include "DisplayFormat.h"

#include "AmountTexts.h"

#include <cmath>
#include <iterator>

namespace DisplayFormat {

QString hoursMinutes(double dayFraction)
{
    if (!std::isfinite(dayFraction))
        dayFraction = 0;
    // Minutes are rounded once, before splitting: 0.0625 of a day is 90 minutes, written "01:30";
    // a negative fraction puts a single sign in front.
    const qint64 minutes = std::llround(dayFraction * 24 * 60);
    const qint64 whole = std::llabs(minutes);
    // Written from the last digit back: a report writes this for every time on every page it paints.
    char16_t text[24];
    char16_t *const end = text + std::size(text);
    char16_t *start = end;
    *--start = char16_t(u'0' + whole % 10);
    *--start = char16_t(u'0' + whole % 60 / 10);
    *--start = u':';
    qint64 hours = whole / 60;
    int hourDigits = 0;
    do {
        *--start = char16_t(u'0' + hours % 10);
        hours /= 10;
        ++hourDigits;
    } while (hours > 0);
    // A single hour digit gets a leading zero, so 5 hours reads "05".
    if (hourDigits < 2)
        *--start = u'0';
    if (minutes < 0)
        *--start = u'-';
    return QString(reinterpret_cast<const QChar *>(start), end - start);
}

QString percent(double share)
{
    if (!std::isfinite(share))
        share = 0;
    // A share of 0.374 gives "37 %"; a share that is not finite shows "0 %".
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
    // Text, and any kind not handled above, gives the value's own text.
    return value.toString();
}

double number(Kind kind, const QVariant &value)
{
    const double number = value.toDouble();
    // Money is rounded to whole cents, e.g. 19.999 becomes 20; an infinite or NaN amount is
    // returned unrounded.
    if (kind == Kind::Money && std::isfinite(number))
        return std::round(number * 100.0) / 100.0;
    return number;
}

} // namespace DisplayFormat
