/*
 * Drives the whole benchmark. all() checks the group names and makes every needed database, plus
 * any server settings, before any timing. It then runs each measurement as a child process through
 * ChildProcess::run and prints one GoalTable line per goal. Children report named figures;
 * result() looks each one up, and a missing figure becomes NaN, which number() prints as "failed"
 * and every goal test treats as not met. The server results of the hour window and the report are
 * kept and passed to remote() as part of its floor, so remote() runs after them. The growth table
 * comes last and holds figures only, with no goals.
 */
#include "BenchRun.h"

#include "BackupFolder.h"
#include "BenchData.h"
#include "ChildProcess.h"
#include "Configuration.h"
#include "CopyWeekBench.h"
#include "RemoteLine.h"
#include "ServerData.h"
#include "StartupBench.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// 200 users and a million entries; the hour window, copy-week and start-up measurements all use
// this one database.
constexpr BenchData::Size HourData{200, 1000000};
// Two years of 100 users; the report covers the last 52 whole weeks: 260 working days of 400 entries.
constexpr BenchData::Size YearData{100, 208000};
constexpr int YearWeeks = 52;
constexpr int GrowthUsers = 100;
constexpr int GrowthEntries[] = {1000, 10000, 100000};

// Width of the description column; it is passed negated to arg() so the text is left-aligned.
constexpr int WhatWidth = 62;

// The ratio limits compare a figure with its measured floor; the MB and pages/s limits are
// absolute.
constexpr double MaxRatio = 2;
// A year's report previewed and exported: the program alone takes about 47 MB. On the server the client library
// keeps a reading's rows as well.
constexpr double MaxPeakMB = 80;
constexpr double MaxServerPeakMB = 150;
constexpr double MinPagesPerSecond = 1000;
constexpr double MaxStartRatio = 1.3;
constexpr double MaxRemoteRatio = 1.5;

QString load()
{
    // On Linux the first three fields are the 1, 5 and 15 minute load averages, so "0.52 0.40 0.33
    // 1/234 5678" gives "0.52 0.40 0.33"; where the file cannot be opened, "unknown" is printed.
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 2)
                                          : QStringLiteral("unknown");
}

// Numbers as in the goals: "." for the decimals, "," between thousands.
QString number(double value, int decimals)
{
    // The C locale omits the group separator by default; clearing the options turns it on, so
    // 1234567.89 with 1 decimal prints "1,234,567.9".
    static const QLocale english = [] {
        QLocale locale = QLocale::c();
        locale.setNumberOptions({});
        return locale;
    }();
    return std::isnan(value) ? QStringLiteral("failed") : english.toString(value, 'f', decimals);
}

void print(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    // Flushing after every line shows each result as soon as it is measured, even when stdout goes
    // to a pipe, and keeps it in order with the progress written to stderr.
    std::fflush(stdout);
}

// The table of goals: one line each, figure against floor or against a fixed limit.
class GoalTable
{
public:
    GoalTable()
    {
        print(QStringLiteral("%1 %2 %3 %4  %5")
                  .arg(QStringLiteral("what"), -WhatWidth)
                  .arg(QStringLiteral("figure"), 14)
                  .arg(QStringLiteral("floor"), 12)
                  .arg(QStringLiteral("ratio"), 6)
                  .arg(QStringLiteral("goal")));
    }

    void ratio(const QString &what, double figureMs, double floorMs, double maxRatio, const QString &floorName)
    {
        // Example: 30 ms against a floor of 20 ms gives 1.50, met under MaxRatio 2. A NaN figure
        // or floor, or a floor of 0, gives NaN or infinity, and the <= test then fails, so the
        // line reads NOT MET.
        const double ratio = figureMs / floorMs;
        line(what, number(figureMs, 1) + QStringLiteral(" ms"), number(floorMs, 1) + QStringLiteral(" ms"),
             number(ratio, 2), QStringLiteral("<= %1x %2").arg(maxRatio).arg(floorName), ratio <= maxRatio);
    }

    void atMost(const QString &what, double figure, double limit, const QString &unit)
    {
        // The figure is rounded to whole units for display only; the comparison uses the unrounded
        // value.
        line(what, number(figure, 0) + QLatin1Char(' ') + unit, QString(), QString(),
             QStringLiteral("<= %1 %2").arg(limit).arg(unit), figure <= limit);
    }

    void atLeast(const QString &what, double figure, double limit, const QString &unit)
    {
        line(what, number(figure, 0) + QLatin1Char(' ') + unit, QString(), QString(),
             QStringLiteral(">= %1 %2").arg(number(limit, 0), unit), figure >= limit);
    }

    static void note(const QString &text) { print(QStringLiteral("    ") + text); }

private:
    static void line(const QString &what, const QString &figure, const QString &floor, const QString &ratio,
                     const QString &goal, bool met)
    {
        // The goal column is left-aligned in 20 characters, so "met" and "NOT MET" line up under
        // one another.
        print(QStringLiteral("%1 %2 %3 %4  %5  %6")
                  .arg(what, -WhatWidth)
                  .arg(figure, 14)
                  .arg(floor, 12)
                  .arg(ratio, 6)
                  .arg(goal, -20)
                  .arg(met ? QStringLiteral("met") : QStringLiteral("NOT MET")));
    }
};

double result(const ChildProcess::Results &results, const QByteArray &name)
{
    // A figure the child did not print, or any figure of a failed child (run() then returns an
    // empty set), comes back as NaN.
    return results.value(QString::fromLatin1(name), std::nan(""));
}

QStringList periodArguments(const QString &database, const BenchData::Period &period)
{
    // The settings file comes first, then the first and last day as ISO dates; settingsFor's
    // default keeps no backups.
    return {BenchData::settingsFor(database), BenchData::dateArgument(period.from), BenchData::dateArgument(period.to)};
}

// Where a measurement runs: on the generated file, or on its copy on the MariaDB server.
enum class Store { File, Server };

QString settingsOf(const BenchData::Size &size, Store store)
{
    // Store::Server is only passed when all() has found the server variables set.
    return store == Store::File ? BenchData::settingsFor(BenchData::database(size)) : ServerData::settingsFor(size);
}

QString named(const QString &what, Store store)
{
    return store == Store::File ? what : what + QStringLiteral(" (server)");
}

// The arguments of the hour window's child: half a year before the last day of the data, where the shown week and
// the next are full weeks.
QStringList hourArguments(Store store)
{
    // The dates always come from the generated file, even for the server store. dayOfWeek runs
    // from 1 for Monday to 7 for Sunday, so adding 1 - dayOfWeek lands on that week's Monday: a
    // Thursday (4) moves back 3 days.
    const QDate day = BenchData::days(BenchData::database(HourData)).to.addDays(-182);
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {QStringLiteral("hours"), settingsOf(HourData, store), BenchData::dateArgument(monday)};
}

QStringList reportArguments(Store store)
{
    const BenchData::Period year = BenchData::wholeWeeksBeforeLastDay(BenchData::database(YearData), YearWeeks);
    return {QStringLiteral("report"), settingsOf(YearData, store), BenchData::dateArgument(year.from),
            BenchData::dateArgument(year.to)};
}

ChildProcess::Results hourWindow(GoalTable &table, Store store)
{
    const ChildProcess::Results hours = ChildProcess::run(hourArguments(store));
    const QString floorStore = store == Store::File ? QStringLiteral("SQLite") : QStringLiteral("the server");
    // Below each ratio line, prints how the child split its floor into statements and one repaint,
    // read from the keys action_statements, action_statements_ms and action_repaint_ms.
    const auto floorNote = [&](const QByteArray &action) {
        GoalTable::note(QStringLiteral("floor: its %1 statements on %2 %3 ms + one repaint %4 ms")
                            .arg(number(result(hours, action + "_statements"), 0), floorStore,
                                 number(result(hours, action + "_statements_ms"), 2),
                                 number(result(hours, action + "_repaint_ms"), 2)));
    };
    table.ratio(named(QStringLiteral("week change, 1,000,000 entries / 200 users"), store), result(hours, "week_ms"),
                result(hours, "week_floor_ms"), MaxRatio, QStringLiteral("floor"));
    floorNote("week");
    table.ratio(named(QStringLiteral("opening the hour window, same data"), store), result(hours, "open_ms"),
                result(hours, "open_floor_ms"), MaxRatio, QStringLiteral("floor"));
    floorNote("open");
    table.ratio(named(QStringLiteral("saving a changed entry, same data"), store), result(hours, "save_ms"),
                result(hours, "save_floor_ms"), MaxRatio, QStringLiteral("floor"));
    floorNote("save");
    // Returned so that the server run can hand these figures to remote() as its direct times.
    return hours;
}

void copyWeek(GoalTable &table)
{
    const QString database = BenchData::database(HourData);
    // Four weeks before the weeks of the week change: a full week copied onto the next, emptied, one.
    const QDate day = BenchData::days(database).to.addDays(-182 - 28);
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    // prepare yields a settings file for this week; it is removed once the child returns, whether
    // the child succeeded or not.
    const QString settings = CopyWeekBench::prepare(database, monday);
    const ChildProcess::Results copy =
        ChildProcess::run({QStringLiteral("copy"), settings, BenchData::dateArgument(monday)});
    CopyWeekBench::remove(settings);
    table.ratio(QStringLiteral("copying the previous week, 1,000,000 entries"), result(copy, "copy_ms"),
                result(copy, "copy_statements_ms"), MaxRatio, QStringLiteral("statements"));
    // The floor here is the statement time plus one repaint, against the painted figure.
    table.ratio(QStringLiteral("the same until the copies are painted"), result(copy, "copy_painted_ms"),
                result(copy, "copy_statements_ms") + result(copy, "copy_repaint_ms"), MaxRatio,
                QStringLiteral("floor"));
    GoalTable::note(
        QStringLiteral("%1 of %2 entries copied (the rest on inactive projects); its %3 statements on SQLite "
                       "%4 ms, one repaint %5 ms")
            .arg(number(result(copy, "copy_entries"), 0), number(result(copy, "copy_previous_entries"), 0),
                 number(result(copy, "copy_statements"), 0), number(result(copy, "copy_statements_ms"), 2),
                 number(result(copy, "copy_repaint_ms"), 2)));
}

ChildProcess::Results reportPreview(GoalTable &table, Store store)
{
    const QString database = BenchData::database(YearData);
    const BenchData::Period year = BenchData::wholeWeeksBeforeLastDay(database, YearWeeks);
    // The child's query_ms is the floor: preparing may take at most MaxRatio times the bare query.
    const ChildProcess::Results preview = ChildProcess::run(reportArguments(store));
    table.ratio(named(QStringLiteral("hours per user, all 100 users, one year: preparing"), store),
                result(preview, "prepare_ms"), result(preview, "query_ms"), MaxRatio, QStringLiteral("query"));
    GoalTable::note(QStringLiteral("%1 to %2: %3 entries, %4 pages; \"Op scherm\" until page 1 shows")
                        .arg(year.from.toString(Qt::ISODate), year.to.toString(Qt::ISODate),
                             number(BenchData::entriesIn(database, year), 0), number(result(preview, "pages"), 0)));
    table.atMost(named(QStringLiteral("peak memory, the program showing the preview"), store),
                 result(preview, "peak_mb"), store == Store::File ? MaxPeakMB : MaxServerPeakMB, QStringLiteral("MB"));
    return preview;
}

// The amounts report over the same year, for all customers, against its own query.
void amountsPreview(GoalTable &table)
{
    const QString database = BenchData::database(YearData);
    const BenchData::Period year = BenchData::wholeWeeksBeforeLastDay(database, YearWeeks);
    const ChildProcess::Results preview =
        ChildProcess::run(QStringList{QStringLiteral("amounts")} + reportArguments(Store::File).mid(1));
    table.ratio(QStringLiteral("amounts per customer and project, all customers, one year: preparing"),
                result(preview, "prepare_ms"), result(preview, "query_ms"), MaxRatio, QStringLiteral("query"));
    GoalTable::note(
        QStringLiteral("%1 to %2: %3 pages; \"Op scherm\" until page 1 shows")
            .arg(year.from.toString(Qt::ISODate), year.to.toString(Qt::ISODate), number(result(preview, "pages"), 0)));
}

// The same actions on the server over a line of RemoteLine::RoundTripMs, as from home: each against the floor of
// its round trips on that line plus the same action on the server without the line (`direct`).
void remote(GoalTable &table, const ChildProcess::Results &directHours, const ChildProcess::Results &directPreview)
{
    // Appending "remote" to the arguments runs the children over the line; their round-trip counts
    // are then read as action_round_trips.
    const ChildProcess::Results hours = ChildProcess::run(hourArguments(Store::Server) << QStringLiteral("remote"));
    const ChildProcess::Results preview = ChildProcess::run(reportArguments(Store::Server) << QStringLiteral("remote"));
    const auto row = [&](const QString &what, const ChildProcess::Results &over, const QByteArray &action,
                         const ChildProcess::Results &direct, const QByteArray &directAction) {
        const double roundTrips = result(over, action + "_round_trips");
        const double directMs = result(direct, directAction);
        // Example: 12 round trips at 40 ms plus a direct 30 ms give a floor of 510 ms, and under
        // MaxRemoteRatio 1.5 the figure may reach 765 ms.
        table.ratio(what, result(over, action + "_ms"), roundTrips * RemoteLine::RoundTripMs + directMs, MaxRemoteRatio,
                    QStringLiteral("floor"));
        GoalTable::note(QStringLiteral("floor: %1 round trips x %2 ms + the same on the server %3 ms")
                            .arg(number(roundTrips, 0), number(RemoteLine::RoundTripMs, 0), number(directMs, 1)));
    };
    row(QStringLiteral("week change (server, 40 ms round trip)"), hours, "week", directHours, "week_ms");
    row(QStringLiteral("opening the hour window (server, 40 ms round trip)"), hours, "open", directHours, "open_ms");
    row(QStringLiteral("saving a changed entry (server, 40 ms round trip)"), hours, "save", directHours, "save_ms");
    row(QStringLiteral("hours per user, one year: preparing (server, 40 ms round trip)"), preview, "prepare",
        directPreview, "prepare_ms");
}

void reportPdf(GoalTable &table)
{
    const QString database = BenchData::database(YearData);
    const BenchData::Period year = BenchData::wholeWeeksBeforeLastDay(database, YearWeeks);
    const ChildProcess::Results pdf =
        ChildProcess::run(QStringList{QStringLiteral("pdf")} + periodArguments(database, year));
    table.atMost(QStringLiteral("peak memory, the program preparing + writing PDF"), result(pdf, "peak_mb"), MaxPeakMB,
                 QStringLiteral("MB"));
    // Pages per millisecond times 1000 gives pages per second: 2,000 pages in 1,500 ms is 1,333
    // pages/s, which meets 1,000.
    table.atLeast(QStringLiteral("PDF export"), result(pdf, "pages") / result(pdf, "pdf_ms") * 1000, MinPagesPerSecond,
                  QStringLiteral("pages/s"));
    GoalTable::note(
        QStringLiteral("%1 pages in %2 ms").arg(number(result(pdf, "pages"), 0), number(result(pdf, "pdf_ms"), 0)));
}

void startup(GoalTable &table)
{
    // Started as a person starts it: with the backup of the file at every start, on a thread of its own.
    const QString database = BenchData::database(HourData);
    const ChildProcess::Results start =
        StartupBench::measure(BenchData::settingsFor(database, Configuration().Backups));
    table.ratio(QStringLiteral("start to first painted window"), result(start, "program_ms"), result(start, "bare_ms"),
                MaxStartRatio, QStringLiteral("bare window"));
    // The backups this start made are deleted afterwards, so repeated runs do not accumulate them.
    QDir(BackupFolder(database).path()).removeRecursively();
}

void growth()
{
    print(QString());
    print(QStringLiteral("hours per user, %1 users, all their entries, each size in a process of its own:")
              .arg(GrowthUsers));
    print(QStringLiteral("%1 %2 %3 %4 %5 %6")
              .arg(QStringLiteral("entries"), 10)
              .arg(QStringLiteral("pages"), 8)
              .arg(QStringLiteral("preparing"), 12)
              .arg(QStringLiteral("query"), 10)
              .arg(QStringLiteral("ratio"), 6)
              .arg(QStringLiteral("peak"), 8));
    for (int entries : GrowthEntries) {
        const QString database = BenchData::database({GrowthUsers, entries});
        const ChildProcess::Results preview = ChildProcess::run(QStringList{QStringLiteral("report")} +
                                                                periodArguments(database, BenchData::days(database)));
        // The ratio column is preparing over query, the same ratio the goals hold to MaxRatio, but
        // here it is only printed.
        print(QStringLiteral("%1 %2 %3 %4 %5 %6")
                  .arg(number(entries, 0), 10)
                  .arg(number(result(preview, "pages"), 0), 8)
                  .arg(number(result(preview, "prepare_ms"), 1) + QStringLiteral(" ms"), 12)
                  .arg(number(result(preview, "query_ms"), 1) + QStringLiteral(" ms"), 10)
                  .arg(number(result(preview, "prepare_ms") / result(preview, "query_ms"), 2), 6)
                  .arg(number(result(preview, "peak_mb"), 0) + QStringLiteral(" MB"), 8));
    }
}

} // namespace

namespace BenchRun {

int all(const QStringList &groups)
{
    const QStringList known{QStringLiteral("hours"), QStringLiteral("report"), QStringLiteral("startup"),
                            QStringLiteral("growth"), QStringLiteral("server")};
    // Any unknown name stops the run before any database is made; exit code 2 tells this apart
    // from a finished run's 0.
    for (const QString &group : groups)
        if (!known.contains(group)) {
            print(
                QStringLiteral("vek_bench: unknown group %1 (known: %2)").arg(group, known.join(QLatin1String(", "))));
            return 2;
        }
    // An empty list selects every group.
    const auto wanted = [&](const char *group) { return groups.isEmpty() || groups.contains(QLatin1String(group)); };
    // VEK_BUILD_TYPE must come from the build as a string literal, since QStringLiteral needs one.
    print(QStringLiteral("vek_bench: %1 build, platform %2, data in %3")
              .arg(QStringLiteral(VEK_BUILD_TYPE), qEnvironmentVariable("QT_QPA_PLATFORM"), BenchData::folder()));
    print(QStringLiteral("load average at the start: %1").arg(load()));
    // The databases first, so that making them does not load the machine during a measurement.
    if (wanted("hours") || wanted("startup"))
        BenchData::database(HourData);
    if (wanted("report"))
        BenchData::database(YearData);
    if (wanted("growth"))
        for (int entries : GrowthEntries)
            BenchData::database({GrowthUsers, entries});
    // Empty when the server is configured; otherwise it names what is not set, and the note below
    // prints it.
    const QString noServer = ServerData::missing();
    const bool onServer = wanted("server") && noServer.isEmpty();
    if (onServer) {
        // Asking for both server settings now does any server preparation before the first
        // measurement.
        ServerData::settingsFor(HourData);
        ServerData::settingsFor(YearData);
    }
    print(QString());

    GoalTable table;
    if (wanted("hours")) {
        hourWindow(table, Store::File);
        copyWeek(table);
    }
    if (wanted("report")) {
        reportPreview(table, Store::File);
        reportPdf(table);
        amountsPreview(table);
    }
    if (onServer) {
        // Both server runs must come before remote(), which uses their figures as its direct
        // times.
        const ChildProcess::Results hours = hourWindow(table, Store::Server);
        const ChildProcess::Results preview = reportPreview(table, Store::Server);
        remote(table, hours, preview);
    } else if (wanted("server")) {
        GoalTable::note(QStringLiteral("on the server: not measured, %1 not set (bench/run.sh starts the test server)")
                            .arg(noServer));
    }
    if (wanted("startup"))
        startup(table);
    if (wanted("growth"))
        growth();
    print(QString());
    // Printed beside the starting load, so a busy machine during the run shows.
    print(QStringLiteral("load average at the end: %1").arg(load()));
    return 0;
}

} // namespace BenchRun
