#include "DayTotal.h"

namespace {

QString atLeastTwoCharacters(qint64 number)
{
    QString text = QString::number(number);
    while (text.size() < 2)
        text.prepend(QLatin1Char('0'));
    return text;
}

// numerator / denominator rounded to the nearest whole number, halves to the even neighbour
// (denominator > 0).
qint64 roundHalfEven(qint64 numerator, qint64 denominator)
{
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

} // namespace

DayTotal DayTotal::fromSeconds(qint64 seconds, int fullMinutes)
{
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds - hours * 3600) / 60;
    DayTotal total;
    total.text = atLeastTwoCharacters(hours) + QLatin1Char(':') + atLeastTwoCharacters(minutes);
    // (minutes) / (full minutes) * 100, kept exact in whole numbers: minutes * 100 / full minutes.
    total.value = int(roundHalfEven((hours * 60 + minutes) * 100, fullMinutes));
    return total;
}
