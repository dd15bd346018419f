#pragma once

#include "UserWeekHours.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>

class ShownWeek;
class Statement;

// Who has not filled in a week: every user whose counted hours of the week stay below forty. The hours are
// counted as the hour window counts its day totals: the entries of each day (by its DD-MM-YYYY text) whose
// activity counts, each as long as its times say, an entry whose times cannot be read counting nothing.
// Users have no flag that retires them, so every user row takes part.
namespace MissingHours {

// Every user with the counted entries of `week`, in one reading; a user without any comes once, without times.
QStringList statement(const ShownWeek &week);

// The users of the reading of statement(`week`) short of forty hours, the largest shortfall first, then by
// name (without regard to case) and key.
QList<UserWeekHours> shortOf(Statement &reading, const ShownWeek &week);

// The fields of the rows below: the user's key and name, the seven days' totals, the week's total and its
// shortfall, each of them as HH:MM.
extern const QStringList Fields;
QVector<QVector<QVariant>> rows(const QList<UserWeekHours> &users);

} // namespace MissingHours
