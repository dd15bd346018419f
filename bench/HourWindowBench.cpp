// The hour registration window on a large generated database: opening the window (week list, header and day
// totals) and one week change with its refresh, each against the same statements run on SQLite alone.
// Run: hour_bench [--benchmark_filter=...] with a platform plugin, for example QT_QPA_PLATFORM=offscreen.
// The database size is set by VEK_BENCH_USERS and VEK_BENCH_ENTRIES (default 200 users, 1,000,000 entries).

#include "Clock.h"
#include "DateTexts.h"
#include "HourStatements.h"
#include "HourWindows.h"
#include "Statement.h"
#include "TestDatabase.h"
#include "WindowTestShell.h"

#include <QCoreApplication>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

int setting(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The shown user: the first generated one, with entries in every week of the data set.
constexpr int ShownUser = 2;

TestDatabase &database()
{
    static std::unique_ptr<TestDatabase> made = [] {
        DatabaseOptions options;
        options.generated = {setting("VEK_BENCH_USERS", 200), setting("VEK_BENCH_ENTRIES", 1000000), 1};
        return std::make_unique<TestDatabase>(options);
    }();
    return *made;
}

// Half a year back, so that the shown week and the next are full weeks of entries.
void fixTheClock()
{
    Clock::setFixed(QDateTime(QDate::currentDate().addMonths(-6), QTime(12, 0)));
}

// Runs the refresh the window's timer asks for at once, as soon as the window asks for one.
void runPendingRefresh(QWidget *window)
{
    auto *timer = window->findChild<QTimer *>(QStringLiteral("Timer1"));
    timer->setInterval(0);
    while (timer->isActive())
        QCoreApplication::processEvents();
}

std::unique_ptr<QWidget> openWindow(WindowTestShell &shell)
{
    std::unique_ptr<QWidget> window(HourWindows::createUrenregistratie(shell));
    window->show();
    runPendingRefresh(window.get());
    return window;
}

void openWindow(benchmark::State &state)
{
    TestDatabase &db = database();
    fixTheClock();
    WindowTestShell shell(db);
    shell.currentUser() = CurrentUser{QStringLiteral("Gebruiker 0001"), ShownUser, false, false};
    for (auto _ : state)
        openWindow(shell);
}
BENCHMARK(openWindow)->Unit(benchmark::kMillisecond);

void nextWeek(benchmark::State &state)
{
    TestDatabase &db = database();
    fixTheClock();
    WindowTestShell shell(db);
    shell.currentUser() = CurrentUser{QStringLiteral("Gebruiker 0001"), ShownUser, false, false};
    const auto window = openWindow(shell);
    auto *next = window->findChild<QToolButton *>(QStringLiteral("SpeedButton5"));
    auto *previous = window->findChild<QToolButton *>(QStringLiteral("SpeedButton4"));
    bool forward = true;
    for (auto _ : state) {
        (forward ? next : previous)->click();
        runPendingRefresh(window.get());
        forward = !forward;
    }
}
BENCHMARK(nextWeek)->Unit(benchmark::kMillisecond);

// The statements of one refresh on SQLite alone: the week list and the two day-total statements per day.
void statementsAlone(benchmark::State &state)
{
    TestDatabase &db = database();
    fixTheClock();
    const QDate monday = DateTexts::CurrentWeekMonday().date();
    Statement query(db.connectionName());
    const auto run = [&query](const QStringList &lines) {
        query.clear();
        for (const QString &line : lines)
            query.add(line);
        query.open();
        benchmark::DoNotOptimize(query.recordCount());
        query.close();
    };
    for (auto _ : state) {
        run(HourStatements::weekList(ShownUser, DateTexts::SortableDate(DateTexts::DateToText(monday)),
                                     DateTexts::SortableDate(DateTexts::DateToText(monday.addDays(6))),
                                     QStringLiteral("Uren_datum_mysql")));
        for (int d = 0; d < 7; ++d) {
            const QString day = DateTexts::DateToText(monday.addDays(d));
            run(HourStatements::countedEntriesOfDay(ShownUser, day));
        }
    }
}
BENCHMARK(statementsAlone)->Unit(benchmark::kMillisecond);

} // namespace
