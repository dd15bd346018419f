#pragma once

class ShownWeek;
class Statement;

// "Kopieer vorige week": a user's entries of the week before the shown one, copied onto the same weekdays of
// the shown week with their times (in the form a save stores), customer, project, activity and remarks. A day
// of the shown week that already holds entries gets none, nor is an entry copied that could not be made today
// because its customer, project or activity is no longer linked (or its project no longer active). Everything
// happens in one transaction: all copies are written, or none.
namespace WeekCopy {

struct Result
{
    int previous = 0; // entries of the previous week
    int copied = 0;
    int onTakenDays = 0; // skipped: their day of the shown week already holds entries
    int unlinked = 0;    // skipped: a link is gone
    int skipped() const { return previous - copied; }
};

// Reads, weighs and writes through `statement` (a statement of the program's connection, logged as any other).
Result run(Statement &statement, int user, const ShownWeek &week);

} // namespace WeekCopy
