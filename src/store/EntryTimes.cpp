#include "EntryTimes.h"

#include "DateTexts.h"

#include <QRegularExpression>

namespace EntryTimes {

std::optional<QTime> read(const QString &text)
{
    // Only the digits 0-9: other scripts' digits would read as 0 and turn a typed text into another time.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?$"));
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

QString normalised(const QString &text)
{
    const auto time = read(text);
    return time ? DateTexts::TimeToText(*time) : text;
}

std::optional<int> countedMinutes(const QString &from, const QString &to)
{
    const auto start = read(from);
    const auto end = read(to);
    if (!start || !end)
        return std::nullopt;
    const int minutes = (end->hour() * 60 + end->minute()) - (start->hour() * 60 + start->minute());
    if (minutes < 0)
        return std::nullopt;
    return minutes;
}

} // namespace EntryTimes
