#pragma once

#include <QString>

// The counted time of one day as the week overview shows it: the text HH:MM (hours and minutes cut towards
// zero, seconds dropped) and the share of an eight-hour day in percent, rounded to the nearest whole number
// with halves to the even neighbour. The bar shows at most 100; a day is full from 100 on. The week's total
// is shown alike, against five full days.
struct DayTotal
{
    static constexpr int FullDayMinutes = 480;
    static constexpr int FullWeekMinutes = 5 * FullDayMinutes;

    QString text;
    int value = 0;

    static DayTotal fromSeconds(qint64 seconds, int fullMinutes = FullDayMinutes);

    bool isFull() const { return value >= 100; }
    int barValue() const { return qBound(0, value, 100); }
};
