#pragma once

#include "HourEntry.h"

#include <QStringList>

// The statements of the hour registration window and its week overview, line by line. Every text value goes
// in as an SQLite string literal; keys are written in decimal.
namespace HourStatements {

// The shown user's entries from `fromDay` to `toDay` (both YYYYMMDD) with their names, ordered by `sortKey`
// (a field name, optionally followed by " DESC").
QStringList weekList(int user, const QString &fromDay, const QString &toDay, const QString &sortKey);

// The customers linked to a user, the active projects of a customer, the activities of a project.
QStringList linkedCustomers(int user);
QStringList activeProjectsOfCustomer(int customer);
QStringList activitiesOfProject(int project);

// The user's entries of one day (DD-MM-YYYY), the one that ends first at the top.
QStringList entriesOfDayByEnd(int user, const QString &day);
// The dates of the user's entries from `fromDay` to `toDay` (YYYYMMDD), in calendar order.
QStringList datesOfPeriod(int user, const QString &fromDay, const QString &toDay);

// The user's entries of one day whose activity counts.
QStringList countedEntriesOfDay(int user, const QString &day);

// The user's entries from `fromDay` to `toDay` (YYYYMMDD) in calendar order, each with `Nog_gekoppeld` = 1
// while its customer is linked to the user, its project (still active) to the customer and its activity to
// the project, so that the entry could be made again today.
QStringList entriesWithLinks(int user, const QString &fromDay, const QString &toDay);

QStringList insertEntry(const HourEntry &entry);
// The key of a stored entry equal to `entry` in every field, other than the entries `known`: an insert of it
// whose answer was lost with the connection, if that was done.
QStringList storedCopy(const HourEntry &entry, const QList<int> &known);
// Several entries in one statement.
QStringList insertEntries(const QList<HourEntry> &entries);
QStringList updateEntry(const HourEntry &entry, int key);
QStringList deleteEntry(int key);

} // namespace HourStatements
