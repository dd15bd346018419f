/*
 * Turns typed text into a QTime, or no value when its form or its range does not fit a time of
 * day.
 */
#include "TypedTime.h"

#include <QRegularExpression>

namespace TypedTime {

std::optional<QTime> read(const QString &text)
{
    // Anchored pattern, so text like "8:30x" fails. Missing seconds count as 0.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    if (!QTime::isValid(hours, minutes, seconds))
        return std::nullopt;
    return QTime(hours, minutes, seconds);
}

} // namespace TypedTime
