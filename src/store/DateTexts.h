#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The text forms in which days and times are stored and shown, and the week arithmetic of the program.
namespace DateTexts {

// DD-MM-YYYY.
QString DateToText(const QDate &date);
// The day of a stored day text DD-MM-YYYY, also when written without leading zeros ("5-3-2024") or with
// blanks around it; an invalid date for any other text.
QDate TextToDate(const QString &dateText);
// From DD-MM-YYYY: characters 7-10, 4-5 and 1-2 joined (YYYYMMDD); shorter texts give fewer characters.
QString SortableDate(const QString &dateText);
// HH:MM of a time of day, after rounding to the nearest millisecond.
QString TimeToText(const QTime &time);
// HH:MM of a fraction of a day (0.5 = noon), rounded to the nearest millisecond first, so sums of half
// hours in floating point land on the exact minute.
QString TimeToText(double dayFraction);
// Whole days since 1 January divided by 7, plus 1 (1-7 January are week 1; not the ISO week).
int WeekNumber(const QDate &date);
// The current moment moved back to Monday / forward to Sunday, keeping the time of day.
QDateTime CurrentWeekMonday();
QDateTime CurrentWeekSunday();

} // namespace DateTexts
