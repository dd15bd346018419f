#pragma once

#include <QString>

// The counted time of one day as the week overview shows it: the text HH:MM (hours and minutes cut towards
// zero, seconds dropped) and the share of an eight-hour day in percent, rounded to the nearest whole number
// with halves to the even neighbour. The bar shows at most 100; a day is full from 100 on.
struct DayTotal
{
    static constexpr int FullDayMinutes = 480;

    QString text;
    int value = 0;

    static DayTotal fromSeconds(qint64 seconds);

    bool isFull() const { return value >= 100; }
    int barValue() const { return qBound(0, value, 100); }
};
