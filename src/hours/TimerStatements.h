#pragma once

#include <QStringList>

struct TimerRow;

// The statements of the running timer, line by line, in the style of the hour statements: text values as SQLite
// string literals, keys in decimal.
namespace TimerStatements {

// One row with `Aanwezig` = 1 when the database has the table of running timers (a database made before it
// has not), read from the database's own list of tables, so it never fails; `onServer` picks that list.
QStringList tableCheck(bool onServer);
// The running timer of `user` with the names of its choices: no row when none runs.
QStringList timerOf(int user);
QStringList insertTimer(const TimerRow &timer);
// Removes exactly the timer read as `timer`: a timer another copy of the program stopped and started again since
// is a different one and stays.
QStringList deleteTimer(const TimerRow &timer);

} // namespace TimerStatements
