#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// "Kopieer vorige week" on a large database: the benchmark's user's full week copied onto the next, emptied
// week, against the very statements the copy ran, traced on the program's connection and run again through
// SQLite's C interface. Measured twice: until the copy has written its entries and read the list again, and until
// that list is painted (against the statements and one repaint of the window).
namespace CopyWeekBench {

// In the parent: a scratch copy of `database` whose week of `monday` holds none of the benchmark user's
// entries, so that the week before it can be copied there; returns its settings file.
QString prepare(const QString &database, const QDate &monday);
// Child "copy SETTINGS MONDAY": opens the hour window on the week of MONDAY and copies the week before it.
int run(const QStringList &arguments);
// Removes the scratch copy and its files.
void remove(const QString &settings);

} // namespace CopyWeekBench
