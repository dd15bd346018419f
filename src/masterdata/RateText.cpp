#include "RateText.h"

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
    return QString::asprintf("%0.2f", rate).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString gridText(const QVariant &rate)
{
    if (rate.isNull() || !rate.isValid())
        return QString();
    // Rounded first, so that an amount that rounds to zero shows no sign.
    const double cents = std::round(rate.toDouble() * 100.0);
    const QString digits = QString::asprintf("%0.2f", qAbs(cents) / 100.0);
    QString whole = digits.left(digits.size() - 3);
    for (int at = int(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char('.'));
    return (cents < 0 ? QStringLiteral("-€ ") : QStringLiteral("€ ")) + whole + QLatin1Char(',') + digits.right(2);
}

} // namespace RateText
