#pragma once

#include "HourFixture.h"
#include "TFormOntbrekendeUren.h"

#include <QStringList>

// The hour fixture with five more users, for the list of who is missing hours. The week before the fixture's
// (26-02-2024 to 03-03-2024) is the one the window shows at first:
//
// - Anna has exactly 40 counted hours: 08:00-12:00 and 12:30-16:30 from Monday to Friday.
// - Bert has 39:59: as Anna, but Friday afternoon ends at 15:29, and Saturday 7:00-8:00 is written with a
//   one-digit hour, as an earlier version stored it. His Sunday on the uncounted activity Reizen adds nothing.
// - Cor has only entries on Reizen, which does not count.
// - Dirk has no entries at all.
// - Eva has 10 hours, but on Monday of the next week (04-03-2024).
//
// Piet's two entries of Tuesday 05-03-2024 and Marie (a main user, with none) come from the hour fixture, as does
// the tool's application manager "beheerder".
class MissingHoursFixture : public HourFixture
{
public:
    explicit MissingHoursFixture(int language = 1);

    int anna = 0, bert = 0, cor = 0, dirk = 0, eva = 0;

    // The rows expected at first: name, Monday to Sunday, total and shortfall, joined by "|".
    static const QStringList PreviousWeekRows;
    // The rows expected for the week of 04-03-2024.
    static const QStringList FixtureWeekRows;

    // Starts the program, logs in as `user` and opens the window through its menu item.
    TFormOntbrekendeUren *openMissing(const QString &user);
    TFormOntbrekendeUren *missing = nullptr;

    // The rows of the window's list, as the expected ones are written.
    QStringList rows() const;
    // The row of the window's list showing `name`, -1 when none.
    int rowOf(const QString &name) const;

private:
    int addUser(const QString &name);
};
