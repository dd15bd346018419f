/*
 * Converts euro rates between typed text, stored numbers and grid text, always with the decimal
 * comma.
 */
#include "RateText.h"

#include "AmountTexts.h"

#include <QRegularExpression>
#include <cmath>

namespace RateText {

std::optional<double> read(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    // An exponent such as "1e999" overflows to infinity; that counts as no number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool equals(const QString &text, double stored)
{
    if (text.isEmpty())
        return stored == 0.0;
    const std::optional<double> typed = read(text);
    return typed && *typed == stored;
}

QString entryText(double rate)
{
    // asprintf writes a full stop, which is swapped for a comma: 12.5 gives "12,50".
    return QString::asprintf("%0.2f", rate).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString gridText(const QVariant &rate)
{
    if (rate.isNull() || !rate.isValid())
        return QString();
    return AmountTexts::euros(rate.toDouble());
}

} // namespace RateText
