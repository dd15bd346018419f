#include "EntryTimes.h"

#include "DateTexts.h"

#include <QStringView>

namespace EntryTimes {

namespace {

// One or two of the digits 0-9 at `at`, moving past them; -1 when there is none. Only these digits: other
// scripts' digits would read as 0 and turn a typed text into another time.
int upToTwoDigits(QStringView text, qsizetype &at)
{
    int value = 0;
    int count = 0;
    while (count < 2 && at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        value = value * 10 + (text[at].unicode() - u'0');
        ++at;
        ++count;
    }
    return count > 0 ? value : -1;
}

} // namespace

std::optional<QTime> read(const QString &text)
{
    // H:M, HH:MM or HH:MM:SS between blanks, read by hand: a report reads four times per entry.
    const QStringView time = QStringView(text).trimmed();
    qsizetype at = 0;
    const int hours = upToTwoDigits(time, at);
    if (hours < 0 || at >= time.size() || time[at] != u':')
        return std::nullopt;
    ++at;
    const int minutes = upToTwoDigits(time, at);
    if (minutes < 0)
        return std::nullopt;
    int seconds = 0;
    if (at < time.size()) {
        if (time[at] != u':')
            return std::nullopt;
        ++at;
        seconds = upToTwoDigits(time, at);
        if (seconds < 0 || at != time.size())
            return std::nullopt;
    }
    if (!QTime::isValid(hours, minutes, seconds))
        return std::nullopt;
    return QTime(hours, minutes, seconds);
}

QString normalised(const QString &text)
{
    const auto time = read(text);
    if (!time)
        return text;
    // A time already written as HH:MM is handed back as it is, not made anew: a report normalises two times of
    // every entry, and a text kept once is found again by where its characters are.
    const auto digit = [&](int at) { return text[at] >= u'0' && text[at] <= u'9'; };
    if (text.size() == 5 && digit(0) && digit(1) && text[2] == u':' && digit(3) && digit(4))
        return text;
    return DateTexts::TimeToText(*time);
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
