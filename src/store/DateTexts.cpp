/*
 * Turns days and times into the stored text forms and back, and does the week arithmetic; times go
 * through one helper that takes milliseconds since midnight, and the week bounds start from
 * Clock::now().
 */
#include "DateTexts.h"

#include "Clock.h"

#include <QStringList>
#include <cmath>

namespace DateTexts {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString hoursAndMinutes(qint64 milliseconds)
{
    constexpr qint64 msPerDay = 24LL * 60 * 60 * 1000;
    milliseconds %= msPerDay;
    // In C++ the remainder keeps the sign of a negative input, so a day is added: -60000 ms
    // becomes 86340000 ms, shown as 23:59.
    if (milliseconds < 0)
        milliseconds += msPerDay;
    const qint64 minutes = milliseconds / 60000;
    return twoDigits(int(minutes / 60)) + QLatin1Char(':') + twoDigits(int(minutes % 60));
}

} // namespace

QString DateToText(const QDate &date)
{
    return twoDigits(date.day()) + QLatin1Char('-') + twoDigits(date.month()) + QLatin1Char('-') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate TextToDate(const QString &dateText)
{
    const QStringList parts = dateText.trimmed().split(QLatin1Char('-'));
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
        return {};
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        // toInt accepts a leading sign, so "+5" or "-5" is refused here.
        if (!ok || parts[i].startsWith(QLatin1Char('+')) || parts[i].startsWith(QLatin1Char('-')))
            return {};
    }
    // Numbers that make no real day, such as 31-02-2024, give an invalid QDate.
    return QDate(numbers[2], numbers[1], numbers[0]);
}

QString SortableDate(const QString &dateText)
{
    return dateText.mid(6, 4) + dateText.mid(3, 2) + dateText.mid(0, 2);
}

QString TimeToText(const QTime &time)
{
    return hoursAndMinutes(time.msecsSinceStartOfDay());
}

QString TimeToText(double dayFraction)
{
    if (!std::isfinite(dayFraction))
        return hoursAndMinutes(0);
    // Whole days are dropped: 1.25 becomes 0.25, which is 06:00.
    const double fraction = dayFraction - std::floor(dayFraction);
    return hoursAndMinutes(std::llround(fraction * 24.0 * 60 * 60 * 1000));
}

int WeekNumber(const QDate &date)
{
    // For example 8 January: daysTo gives 7, and 7 / 7 + 1 is week 2.
    return int(QDate(date.year(), 1, 1).daysTo(date) / 7 + 1);
}

QDateTime CurrentWeekMonday()
{
    QDateTime moment = Clock::now();
    while (moment.date().dayOfWeek() != Qt::Monday)
        moment = moment.addDays(-1);
    return moment;
}

QDateTime CurrentWeekSunday()
{
    QDateTime moment = Clock::now();
    while (moment.date().dayOfWeek() != Qt::Sunday)
        moment = moment.addDays(1);
    return moment;
}

} // namespace DateTexts
