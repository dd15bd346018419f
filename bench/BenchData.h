#pragma once

#include <QDate>
#include <QString>

// The generated databases the benchmarks run on. They are made once, into the folder named by VEK_BENCH_DATA
// (by default "vek-bench" in the system's temporary folder), and reused by later runs; each file is named
// after its size, and only a complete file gets its name.
namespace BenchData {

// The user every benchmark logs in as: the first generated user, who has entries on every working day.
inline const QString UserName = QStringLiteral("Gebruiker 0001");
inline const QString Password = QStringLiteral("meten");

struct Size
{
    int users;
    int entries;
};

struct Period
{
    QDate from;
    QDate to;
};

QString folder();

// The database of `size`, made first when it is not there yet. Its entries lie on the working days before
// the day it was made, four a day for every user.
QString database(const Size &size);

// A settings file beside `database` that points the program at it. The program makes no backup at its start
// unless `backups` says how many to keep: the start-up is measured with them, as a person starts it.
QString settingsFor(const QString &database, int backups = 0);

// The first and the last day with entries.
Period days(const QString &database);
// The last `weeks` whole weeks, Monday to Sunday, before the week of the last day with entries.
Period wholeWeeksBeforeLastDay(const QString &database, int weeks);
int entriesIn(const QString &database, const Period &period);

// Dates as they travel on a child's command line.
QString dateArgument(const QDate &date);
QDate dateFromArgument(const QString &text);

} // namespace BenchData
