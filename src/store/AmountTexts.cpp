/*
 * Formats amounts with a full stop between thousands and a comma before two decimals, sharing one
 * digit routine between the plain and the euro form.
 */
#include "AmountTexts.h"

#include <cmath>

namespace AmountTexts {

namespace {

// The digits of a value rounded to cents, without its sign; `negative` tells the sign.
QString unsignedDecimal(double value, bool &negative)
{
    // Non-finite values show as 0,00; rounding to cents first turns -0.004 into -0.0, which is not
    // below zero, so no sign shows.
    const double cents = std::isfinite(value) ? std::round(value * 100.0) : 0.0;
    negative = cents < 0;
    const QString digits = QString::asprintf("%0.2f", std::fabs(cents) / 100.0);
    QString whole = digits.left(digits.size() - 3);
    // Dots go in from the right every three digits: "1234567" becomes "1234.567", then
    // "1.234.567".
    for (int at = int(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char('.'));
    return whole + QLatin1Char(',') + digits.right(2);
}

} // namespace

QString decimal(double value)
{
    bool negative = false;
    const QString digits = unsignedDecimal(value, negative);
    return negative ? QLatin1Char('-') + digits : digits;
}

QString euros(double value)
{
    bool negative = false;
    const QString digits = unsignedDecimal(value, negative);
    return (negative ? QStringLiteral("-€ ") : QStringLiteral("€ ")) + digits;
}

} // namespace AmountTexts
