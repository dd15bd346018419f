#pragma once

#include <QString>
#include <array>

// One user's counted minutes of each day of a week, Monday first, and what the week falls short of forty hours.
struct UserWeekHours
{
    static constexpr qint64 FullWeekMinutes = 40 * 60;

    int user = 0;
    QString name;
    std::array<qint64, 7> dayMinutes{};

    qint64 weekMinutes() const
    {
        qint64 minutes = 0;
        for (qint64 day : dayMinutes)
            minutes += day;
        return minutes;
    }
    qint64 shortfallMinutes() const { return qMax<qint64>(0, FullWeekMinutes - weekMinutes()); }
};
