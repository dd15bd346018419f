#pragma once

#include <QString>
#include <QVariant>

// The display formats of report fields.
namespace DisplayFormat {

enum class Kind {
    Text,
    // "hh:mm": a duration or time held as a fraction of a day, hours and minutes with at least two digits each.
    HoursMinutes,
    // "#,##0.00": a number with grouped thousands and two decimals, as amounts are shown ("1.234,50").
    Decimal,
    // "€ #,##0.00": an amount in euros, as rates are shown ("€ 1.234,50").
    Money,
};

// "hh:mm" of a fraction of a day, rounded to the minute. Hours run on past 24 (a total of 27 hours and
// 30 minutes is "27:30"), because a sum of hours cut back to a time of day would be a wrong total.
QString hoursMinutes(double dayFraction);

// "##0 %": a share as a whole percentage, rounded, followed by a space and "%".
QString percent(double share);

// The value as a text in the given format; empty values stay empty.
QString apply(Kind kind, const QVariant &value);

// The number a typed output (a spreadsheet cell) holds for a value shown in a number format: money as the cents
// it shows, so that a sum of amounts carries no rest of binary fractions; other numbers as they are.
double number(Kind kind, const QVariant &value);

} // namespace DisplayFormat
