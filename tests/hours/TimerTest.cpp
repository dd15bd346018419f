/*
 * Tests the running timer of the hour registration, first as plain rules of RunningTimer and then
 * through the hour window and the main menu as a person uses them. The rule tests turn a timer row
 * into an hour entry at a given moment, check the shown start and running time, and let two
 * readers race to stop one timer. The window tests build a fresh HourFixture, fix the clock
 * through Clock before each click so stored times are exact, and read the urenregistratie and
 * lopende_timers tables back through the helpers in the anonymous namespace. Piet already has two
 * stored entries ("ochtend", "middag"), so checks on his new entries drop them with mid(2).
 */
#include "ClippedTexts.h"
#include "Clock.h"
#include "HourEntryCheck.h"
#include "HourFixture.h"
#include "PersonAtTheBox.h"
#include "RunningTimer.h"
#include "Screenshots.h"
#include "Statement.h"
#include "TFormMain.h"
#include "TestRegistry.h"
#include "TimerButtons.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {

// The fixture's today; stored rows write it as 06-03-2024, which the expected strings below spell
// out.
const QDate Wednesday = HourFixture::Today;

// Start and Stop read the time through Clock, so fixing it before each click makes the stored from
// and to times predictable.
void setClock(const QDate &day, const QTime &time)
{
    Clock::setFixed(QDateTime(day, time));
}

// The stored entries of a user as "date from-to customer/project/activity remark", in the order stored.
QStringList entriesOf(HourFixture &f, int user)
{
    // Bound to the fixture's database connection by name, so the read sees the rows the window
    // just wrote.
    Statement read(f.program.db.connectionName());
    // Ordering by Uren_seqnr gives storage order, which is what lets callers drop the two fixture
    // entries with mid(2).
    read.add(
        QStringLiteral("select * from urenregistratie where Uren_fk_gebruiker = %1 order by Uren_seqnr").arg(user));
    read.open();
    QStringList entries;
    // The first arg call fills %1 to %3 with date, from and to, the ints fill %4 to %6, and the
    // remark fills %7. An empty remark therefore leaves a trailing space, which is why many
    // expected strings end in a blank.
    for (read.first(); !read.eof(); read.next())
        entries << QStringLiteral("%1 %2-%3 %4/%5/%6 %7")
                       .arg(read.text("Uren_datum"), read.text("Uren_tijd_van"), read.text("Uren_tijd_tot"))
                       .arg(read.integer("Uren_fk_klant"))
                       .arg(read.integer("Uren_fk_project"))
                       .arg(read.integer("Uren_fk_activiteit"))
                       .arg(read.text("Uren_opmerkingen"));
    return entries;
}

// The timer rows as "user date from customer/project/activity remark".
QStringList timersIn(HourFixture &f)
{
    Statement read(f.program.db.connectionName());
    // Ordered by user so that the comparison lists are in a fixed order.
    read.add(QStringLiteral("select * from lopende_timers order by Timer_fk_gebruiker"));
    read.open();
    QStringList timers;
    // Same shape as entriesOf, with the user key first and a start time but no end, e.g. "<piet>
    // 06-03-2024 10:03 <a>/<w>/<o> " for an empty remark.
    for (read.first(); !read.eof(); read.next())
        timers << QStringLiteral("%1 %2 %3 %4/%5/%6 %7")
                      .arg(read.integer("Timer_fk_gebruiker"))
                      .arg(read.text("Timer_datum"), read.text("Timer_tijd_van"))
                      .arg(read.integer("Timer_fk_klant"))
                      .arg(read.integer("Timer_fk_project"))
                      .arg(read.integer("Timer_fk_activiteit"))
                      .arg(read.text("Timer_opmerkingen"));
    return timers;
}

// Prefixes Piet's user key, matching the first field that timersIn writes.
QString piets(HourFixture &f, const QString &rest)
{
    return QStringLiteral("%1 %2").arg(f.piet).arg(rest);
}

// The customer/project/activity keys that Start uses for Piet without any picking, as
// startWithTheDefaultsAndStop shows.
QString alphaWebsiteOntwerp(HourFixture &f)
{
    return QStringLiteral("%1/%2/%3").arg(f.alpha).arg(f.website).arg(f.ontwerp);
}

} // namespace

// The rules of a running timer, without a window.
class RunningTimerTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row starts a timer at date and from and stops it at now. Seconds of now are dropped:
    // 11:40:59 stores 11:40. A stop past midnight is capped at 23:59 of the start day, and an
    // entry that would not cover a whole minute is refused as TooShort.
    void stoppingStoresFromTheStartUntilTheMinute_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("stored"); // from-to, empty when nothing
        // The same day as the "06-03-2024" strings in the rows.
        const QDate day(2024, 3, 6);
        using O = RunningTimer::Outcome;
        QTest::newRow("same day") << "06-03-2024"
                                  << "09:15" << QDateTime(day, QTime(11, 40, 59)) << int(O::Stored) << "09:15-11:40";
        QTest::newRow("one minute") << "06-03-2024"
                                    << "09:15" << QDateTime(day, QTime(9, 16)) << int(O::Stored) << "09:15-09:16";
        // 09:15 to 09:15:59 floors to 09:15-09:15, no whole minute, so nothing is stored.
        QTest::newRow("within the first minute")
            << "06-03-2024"
            << "09:15" << QDateTime(day, QTime(9, 15, 59)) << int(O::TooShort) << "";
        // Stopped at 08:00 the next day, the entry is capped at 23:59 of the start day rather than
        // running into the next date.
        QTest::newRow("next morning") << "06-03-2024"
                                      << "22:10" << QDateTime(day.addDays(1), QTime(8, 0)) << int(O::EndedAtMidnight)
                                      << "22:10-23:59";
        // Even seven days later only the start day is stored, again up to 23:59.
        QTest::newRow("a week later") << "06-03-2024"
                                      << "08:00" << QDateTime(day.addDays(7), QTime(7, 0)) << int(O::EndedAtMidnight)
                                      << "08:00-23:59";
        // Capping at 23:59 gives 23:59-23:59, which has no length, so the midnight rule yields
        // TooShort here and not EndedAtMidnight.
        QTest::newRow("started at the last minute")
            << "06-03-2024"
            << "23:59" << QDateTime(day.addDays(1), QTime(0, 5)) << int(O::TooShort) << "";
        // A now before the start gives no positive length and is refused like a short timer.
        QTest::newRow("clock set back") << "06-03-2024"
                                        << "09:15" << QDateTime(day.addDays(-1), QTime(10, 0)) << int(O::TooShort)
                                        << "";
        // A start time that cannot be read as hh:mm also ends as TooShort, with no entry.
        QTest::newRow("unreadable start") << "06-03-2024"
                                          << "9h" << QDateTime(day, QTime(10, 0)) << int(O::TooShort) << "";
    }
    void stoppingStoresFromTheStartUntilTheMinute()
    {
        QFETCH(QString, date);
        QFETCH(QString, from);
        QFETCH(QDateTime, now);
        QFETCH(int, outcome);
        QFETCH(QString, stored);
        // User 7, customer 1, project 2, activity 3 and a remark, so the checks below can see each
        // value carried into the entry; the trailing member is left empty.
        const TimerRow timer{7, date, from, 1, 2, 3, QStringLiteral("opmerking"), {}};
        const RunningTimer::Stopped stopped = RunningTimer::stoppedAt(timer, now);
        QCOMPARE(int(stopped.outcome), outcome);
        // Refused stops only have their outcome checked; their entry is not compared.
        if (stored.isEmpty())
            return;
        const HourEntry &e = stopped.entry;
        QCOMPARE(e.timeFrom + QLatin1Char('-') + e.timeTo, stored);
        QCOMPARE(e.date, date);
        // The entry copies user and the three keys from the timer row unchanged, in this order.
        QCOMPARE((QList<int>{e.user, e.customer, e.project, e.activity}), (QList<int>{7, 1, 2, 3}));
        QCOMPARE(e.remarks, QStringLiteral("opmerking"));
    }

    // The start shows just the time when the timer began on today's date and date plus time
    // otherwise. The running time is whole hours and minutes, floored, with hours not wrapping at
    // 24.
    void theShownStartAndRunningTime_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("running");
        const QDate day(2024, 3, 6);
        // Thirty seconds in is still 0:00.
        QTest::newRow("just started") << "06-03-2024" << QDateTime(day, QTime(9, 5, 30)) << "09:05"
                                      << "0:00";
        // 09:05 to 11:04 is 1:59, one minute short of two hours, so the minute is floored and not
        // rounded.
        QTest::newRow("hours") << "06-03-2024" << QDateTime(day, QTime(11, 4)) << "09:05"
                               << "1:59";
        // From 05-03 09:05 to 06-03 10:05 is 24 plus 1 hours, shown as 25:00.
        QTest::newRow("since yesterday") << "05-03-2024" << QDateTime(day, QTime(10, 5)) << "05-03-2024 09:05"
                                         << "25:00";
        // A start after the clock shows 0:00 rather than a negative time.
        QTest::newRow("start ahead of the clock") << "07-03-2024" << QDateTime(day, QTime(10, 0)) << "07-03-2024 09:05"
                                                  << "0:00";
    }
    void theShownStartAndRunningTime()
    {
        QFETCH(QString, date);
        QFETCH(QDateTime, now);
        QFETCH(QString, start);
        QFETCH(QString, running);
        const TimerRow timer{1, date, QStringLiteral("09:05"), 1, 1, 1, QString(), {}};
        // startText only needs the date of now to decide between the short and the dated form.
        QCOMPARE(RunningTimer::startText(timer, now.date()), start);
        QCOMPARE(RunningTimer::runningTime(timer, now), running);
    }

    // Two copies of the program stop the timer they both read: the one that removes it stores the entry.
    void aTimerIsStoppedOnce()
    {
        HourFixture f;
        Statement statement(f.program.db.connectionName());
        // RunningTimer works on a Statement alone, which is how these tests reach it without a
        // window.
        RunningTimer timer(statement);
        // Started at 09:00:40, the seconds are dropped so the entry begins at 09:00. The remark
        // holds a quote character, which the stored entry must keep as typed.
        const TimerRow started = RunningTimer::startingAt(
            f.piet, QDateTime(Wednesday, QTime(9, 0, 40)),
            {{f.alpha, "Alpha BV"}, {f.website, "Website"}, {f.ontwerp, "Ontwerp"}, QStringLiteral("it's")});
        timer.start(started);
        // Both reads happen before any stop, as two copies of the program would each hold the row.
        const std::optional<TimerRow> readByA = timer.read(f.piet);
        const std::optional<TimerRow> readByB = timer.read(f.piet);
        QVERIFY(readByA && readByB);
        // The names passed at the start come back with the read row.
        QCOMPARE(readByA->choices, (QStringList{"Alpha BV", "Website", "Ontwerp"}));
        const QDateTime now(Wednesday, QTime(9, 30));
        // B stops first and stores the entry; A's stop then finds the timer gone and gets
        // AlreadyStopped, so exactly one entry exists.
        const RunningTimer::Stopped b = timer.stop(*readByB, now);
        QCOMPARE(int(b.outcome), int(RunningTimer::Outcome::Stored));
        QCOMPARE(int(timer.stop(*readByA, now).outcome), int(RunningTimer::Outcome::AlreadyStopped));
        QCOMPARE(entriesOf(f, f.piet).mid(2),
                 QStringList{QStringLiteral("06-03-2024 09:00-09:30 %1 it's").arg(alphaWebsiteOntwerp(f))});
        // The key of a stored stop is the new entry's seqnr, the highest one in the table.
        QCOMPARE(b.key, f.program.db.value("select max(Uren_seqnr) from urenregistratie").toInt());
        QVERIFY(timersIn(f).isEmpty());
    }
};

// The running timer in the hour window, used as a person uses it.
class TimerWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void startWithTheDefaultsAndStop()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        // With no timer the label is empty and Stop is disabled.
        QCOMPARE(f.label("LabelTimer"), QString());
        QVERIFY(!f.control<QPushButton>("BtnStop")->isEnabled());
        QCOMPARE(f.label("Label17"), QStringLiteral("00:00"));

        // Started at 10:03:20, the timer row records 10:03.
        setClock(Wednesday, QTime(10, 3, 20));
        f.click("BtnStart");
        // Start with the defaults shows no message box at all.
        QVERIFY(f.program.messages.messages.isEmpty());
        QCOMPARE(timersIn(f),
                 QStringList{piets(f, QStringLiteral("06-03-2024 10:03 %1 ").arg(alphaWebsiteOntwerp(f)))});
        // 10:03 to 10:03:20 is under a minute, so the running part reads 0:00; the tooltip and
        // accessible description name the three choices.
        QCOMPARE(f.label("LabelTimer"), QStringLiteral("Loopt sinds 10:03 (0:00)"));
        QCOMPARE(f.control<QLabel>("LabelTimer")->toolTip(), QStringLiteral("Alpha BV / Website / Ontwerp"));
        QCOMPARE(f.control<QLabel>("LabelTimer")->accessibleDescription(),
                 QStringLiteral("Alpha BV / Website / Ontwerp"));
        QVERIFY(f.control<QPushButton>("BtnStop")->isEnabled());
        // Starting with the defaults does not put the window into editing.
        QCOMPARE(f.window->state(), EntryState::Browse);
        // A running timer is no entry: not in the list, not in the totals.
        QCOMPARE(f.listColumn("Uren_opmerkingen"), (QStringList{"ochtend", "middag"}));
        QCOMPARE(f.program.db.count("urenregistratie"), 2);

        // Stopped at 12:18:45, the entry ends at 12:18.
        setClock(Wednesday, QTime(12, 18, 45));
        f.click("BtnStop");
        QVERIFY(f.program.messages.messages.isEmpty());
        QCOMPARE(entriesOf(f, f.piet).mid(2),
                 QStringList{QStringLiteral("06-03-2024 10:03-12:18 %1 ").arg(alphaWebsiteOntwerp(f))});
        QVERIFY(timersIn(f).isEmpty());
        QCOMPARE(f.label("LabelTimer"), QString());
        QVERIFY(!f.control<QPushButton>("BtnStop")->isEnabled());
        // The new entry appears in the list with its empty remark.
        QCOMPARE(f.listColumn("Uren_opmerkingen"), (QStringList{"ochtend", "middag", ""}));
        // After Stop the window selects the newly stored entry.
        QCOMPARE(f.currentRowKey(), f.program.db.value("select max(Uren_seqnr) from urenregistratie").toInt());
        // 10:03 to 12:18 is 2:15. QTRY gives the label time to follow, as it may be updated after
        // the click returns.
        QTRY_COMPARE(f.label("Label17"), QStringLiteral("02:15"));
    }

    // Marie is linked to two customers: Start begins a new entry of today from now for her choices.
    void startNeedingChoices()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Marie")));
        setClock(Wednesday, QTime(14, 7));
        f.click("BtnStart");
        // Without defaults, Start opens a new unsaved entry; key 0 means it is not stored yet.
        QVERIFY(f.window->state() != EntryState::Browse);
        QCOMPARE(f.window->currentKey(), 0);
        QCOMPARE(f.label("LabelTimer"), TimerButtons::ChoicesNeeded);
        QCOMPARE(f.control<QComboBox>("DT1")->currentIndex(), 2);
        // The from field is set to the clicked time, 14:07.
        QCOMPARE(f.control<QComboBox>("CB1")->currentText(), QStringLiteral("14:07"));
        // No timer row is written while choices are still asked for.
        QVERIFY(timersIn(f).isEmpty());

        // Incomplete choices are refused as an incomplete entry is.
        f.window->pickCustomer(f.beta, QStringLiteral("Beta NV"));
        // With only a customer picked, Start is refused with the incomplete-entry message and the
        // window stays modified.
        f.click("BtnStart");
        QCOMPARE(f.program.messages.lastText(), HourEntryCheck::message(HourEntryCheck::Problem::Incomplete));
        QVERIFY(timersIn(f).isEmpty());
        QCOMPARE(f.window->state(), EntryState::Modified);

        f.window->pickProject(f.migratie, QStringLiteral("Migratie"));
        f.window->pickActivity(f.bouw, QStringLiteral("Bouw"));
        // A remark with double quotes, to see it stored unchanged in the timer row.
        QTest::keyClicks(f.control<QLineEdit>("Edit7"), QStringLiteral("server \"oud\""));
        // The timer takes the time of this second click, 14:09, not the 14:07 filled in at the
        // first click.
        setClock(Wednesday, QTime(14, 9));
        f.click("BtnStart");
        QCOMPARE(timersIn(f), QStringList{QStringLiteral("%1 06-03-2024 14:09 %2/%3/%4 server \"oud\"")
                                              .arg(f.marie)
                                              .arg(f.beta)
                                              .arg(f.migratie)
                                              .arg(f.bouw)});
        // The adding ended without an entry: that is made at Stop.
        QCOMPARE(f.window->state(), EntryState::Browse);
        // Marie has no stored entries: the started timer does not count as one.
        QVERIFY(entriesOf(f, f.marie).isEmpty());
        QCOMPARE(f.label("LabelTimer"), QStringLiteral("Loopt sinds 14:09 (0:00)"));
    }

    // Another copy of the program may have started a timer: Start reads it and asks, answered after a while.
    void aSecondStartAsks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("stop it and start anew") << true;
        QTest::newRow("keep it") << false;
    }
    void aSecondStartAsks()
    {
        QFETCH(bool, yes);
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        // A timer from yesterday 18:00, written straight into the table as another copy of the
        // program would.
        f.program.db.exec(QStringLiteral("insert into lopende_timers values (%1, '05-03-2024', '18:00', %2, %3, %4, "
                                         "'gisteren')")
                              .arg(f.piet)
                              .arg(f.alpha)
                              .arg(f.website)
                              .arg(f.ontwerp));
        setClock(Wednesday, QTime(11, 30));
        // Answers the message boxes that follow with the chosen answer and keeps their texts for
        // checking.
        PersonAtTheBox person(300);
        person.answer = yes ? QMessageBox::Yes : QMessageBox::No;
        f.click("BtnStart");
        QCOMPARE(person.texts.value(0),
                 QStringLiteral("Er loopt al een timer sinds 05-03-2024 18:00. Die stoppen en een nieuwe starten?"));
        // Yes stops the old timer at 11:30 on the next day, so it is capped at 23:59 on 05-03 with
        // a second message, and a new timer starts at 11:30.
        if (yes) {
            QCOMPARE(
                person.texts.value(1),
                QStringLiteral("De timer liep na middernacht door; de registratie eindigt om 23:59 op 05-03-2024."));
            QCOMPARE(entriesOf(f, f.piet).mid(2),
                     QStringList{QStringLiteral("05-03-2024 18:00-23:59 %1 gisteren").arg(alphaWebsiteOntwerp(f))});
            QCOMPARE(timersIn(f),
                     QStringList{piets(f, QStringLiteral("06-03-2024 11:30 %1 ").arg(alphaWebsiteOntwerp(f)))});
            QCOMPARE(f.label("LabelTimer"), QStringLiteral("Loopt sinds 11:30 (0:00)"));
            // The stored "gisteren" entry appears in the window's list with the two earlier ones.
            QCOMPARE(f.listColumn("Uren_opmerkingen"), (QStringList{"ochtend", "middag", "gisteren"}));
        } else {
            // No shows no second box, stores nothing and keeps yesterday's timer as it was.
            QCOMPARE(person.texts.size(), 1);
            QCOMPARE(entriesOf(f, f.piet).size(), 2);
            QCOMPARE(timersIn(f),
                     QStringList{piets(f, QStringLiteral("05-03-2024 18:00 %1 gisteren").arg(alphaWebsiteOntwerp(f)))});
            // The window now shows the timer it found.
            QCOMPARE(f.label("LabelTimer"), QStringLiteral("Loopt sinds 05-03-2024 18:00 (17:30)"));
        }
    }

    // The timer lives in the database: the program closed and started again shows it and stops it.
    void aTimerOutlivesTheProgram()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        setClock(Wednesday, QTime(8, 45));
        f.click("BtnStart");
        // Closing the window and stopping the program leave the timer row in the database.
        f.window->close();
        f.program.stop();

        // Reopened at 10:15:59.600: 08:45 to 10:15 floors to 1:30.
        setClock(Wednesday, QTime(10, 15, 59, 600));
        QVERIFY(f.open(QStringLiteral("Piet")));
        QCOMPARE(f.label("LabelTimer"), QStringLiteral("Loopt sinds 08:45 (1:30)"));
        QCOMPARE(f.control<QLabel>("LabelTimer")->toolTip(), QStringLiteral("Alpha BV / Website / Ontwerp"));
        // The running time follows the clock at the next minute boundary, while the timer runs.
        auto *minute = f.window->findChild<QTimer *>(QStringLiteral("TimerMinute"));
        QVERIFY(minute->isActive());
        // The next minute boundary is 400 ms away, so the minute timer must be set to fire within
        // that.
        QVERIFY(minute->remainingTime() <= 400);
        setClock(Wednesday, QTime(10, 16));
        // QTRY waits for that timer to fire after the clock reaches 10:16, when the running time
        // becomes 1:31.
        QTRY_COMPARE(f.label("LabelTimer"), QStringLiteral("Loopt sinds 08:45 (1:31)"));
        f.click("BtnStop");
        QCOMPARE(entriesOf(f, f.piet).mid(2),
                 QStringList{QStringLiteral("06-03-2024 08:45-10:16 %1 ").arg(alphaWebsiteOntwerp(f))});
        // Stopping the timer also stops the minute refresh.
        QVERIFY(!minute->isActive());
    }

    // Copy B stopped the timer; copy A still shows it running, and its Stop stores nothing again.
    void aTimerStoppedByAnotherCopy()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        setClock(Wednesday, QTime(9, 0));
        f.click("BtnStart");
        setClock(Wednesday, QTime(9, 40));
        // Copy B reads and stops the timer on the same connection while this window still shows it
        // running.
        Statement copyB(f.program.db.connectionName());
        RunningTimer timerOfB(copyB);
        QCOMPARE(int(timerOfB.stop(*timerOfB.read(f.piet), Clock::now()).outcome), int(RunningTimer::Outcome::Stored));

        f.click("BtnStop");
        // A's Stop only reports that the timer was already stopped, and B's single entry
        // 09:00-09:40 stays the only one.
        QCOMPARE(f.program.messages.lastText(),
                 QStringLiteral("De timer is al gestopt, op een andere computer of in een ander venster."));
        QCOMPARE(entriesOf(f, f.piet).mid(2),
                 QStringList{QStringLiteral("06-03-2024 09:00-09:40 %1 ").arg(alphaWebsiteOntwerp(f))});
        // The window clears its timer view even though its own stop stored nothing.
        QCOMPARE(f.label("LabelTimer"), QString());
        QVERIFY(!f.control<QPushButton>("BtnStop")->isEnabled());
    }

    void stopsPastMidnightAndWithinAMinute_data()
    {
        QTest::addColumn<QDateTime>("stop");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // Started at 22:10:05 and stopped the next morning, the entry is capped at 23:59 of the
        // start day.
        QTest::newRow("next morning") << QDateTime(Wednesday.addDays(1), QTime(7, 30))
                                      << "De timer liep na middernacht door; de registratie eindigt om 23:59 op "
                                         "06-03-2024."
                                      << "06-03-2024 22:10-23:59";
        // 22:10:05 to 22:10:55 never reaches 22:11, so nothing is stored.
        QTest::newRow("within a minute") << QDateTime(Wednesday, QTime(22, 10, 55))
                                         << "De timer liep korter dan een minuut; er is niets opgeslagen."
                                         << "";
    }
    void stopsPastMidnightAndWithinAMinute()
    {
        QFETCH(QDateTime, stop);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        setClock(Wednesday, QTime(22, 10, 5));
        f.click("BtnStart");
        // The rows carry a full date and time, so the clock is set directly instead of through
        // setClock.
        Clock::setFixed(stop);
        f.click("BtnStop");
        QCOMPARE(f.program.messages.lastText(), message);
        const QStringList entries = entriesOf(f, f.piet).mid(2);
        // The expected entry ends in a blank for its empty remark, as entriesOf writes it.
        QCOMPARE(entries, stored.isEmpty() ? QStringList()
                                           : QStringList{stored + QLatin1Char(' ') + alphaWebsiteOntwerp(f) + ' '});
        // The timer row is removed in both cases, also when nothing was stored.
        QVERIFY(timersIn(f).isEmpty());
    }

    // A database made before the timer keeps the hour window as it was, with the timer's buttons disabled.
    void anOldDatabaseWithoutTheTable()
    {
        HourFixture f;
        // Without lopende_timers the window must still open.
        QVERIFY(f.program.db.exec(QStringLiteral("drop table lopende_timers")));
        QVERIFY(f.open(QStringLiteral("Piet")));
        // Opening such a database shows no message.
        QVERIFY(f.program.messages.messages.isEmpty());
        QCOMPARE(f.listColumn("Uren_opmerkingen"), (QStringList{"ochtend", "middag"}));
        // Both timer buttons are disabled and say why in the tooltip.
        for (const char *name : {"BtnStart", "BtnStop"}) {
            auto *button = f.control<QPushButton>(name);
            QVERIFY(!button->isEnabled());
            QCOMPARE(button->toolTip(), TimerButtons::NoTableHint);
        }
        f.click("BtnToevoegen1");
        QVERIFY(f.window->state() != EntryState::Browse);
        // Start stays disabled while a new entry is being added.
        QVERIFY(!f.control<QPushButton>("BtnStart")->isEnabled());
        f.click("BtnAnnuleren1");
        // The menu action has no effect there and shows no message either.
        f.program.main().action(QStringLiteral("TimerStarten"))->trigger();
        QVERIFY(f.program.messages.messages.isEmpty());
    }

    // The row of buttons with a running timer and with the request for choices, in every language: the timer's
    // texts are read whole beside the buttons that were there before.
    void screenshots_data() { Screenshots::languageRows(); }
    void screenshots()
    {
        QFETCH(int, language);
        // Language rows are numbered from 1, hence language - 1 as the index.
        const QString suffix = QStringList{"nl", "en", "de"}[language - 1];
        // A label text is read whole when its width in the label's font fits the contents rect;
        // the texts of every other control are checked by ClippedTexts.
        const auto readWhole = [](HourFixture &f) {
            auto *label = f.control<QLabel>("LabelTimer");
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->text()));
            QVERIFY(ClippedTexts::in(f.window).isEmpty());
        };
        {
            HourFixture f(language);
            // A timer from the previous day, so the label shows the longer dated start.
            f.program.db.exec(QStringLiteral("insert into lopende_timers values (%1, '05-03-2024', '08:30', %2, %3, "
                                             "%4, '')")
                                  .arg(f.piet)
                                  .arg(f.alpha)
                                  .arg(f.website)
                                  .arg(f.ontwerp));
            QVERIFY(f.open(QStringLiteral("Piet")));
            readWhole(f);
            Screenshots::save(f.window->parentWidget(), QStringLiteral("hours-timer-since-") + suffix);
            f.window->close();
            f.program.stop();
            // Moving the timer to today and reopening gives the shorter label with only the time.
            QVERIFY(f.program.db.exec(QStringLiteral("update lopende_timers set Timer_datum = '06-03-2024'")));
            QVERIFY(f.open(QStringLiteral("Piet")));
            readWhole(f);
            Screenshots::save(f.window->parentWidget(), QStringLiteral("hours-timer-") + suffix);
        }
        HourFixture f(language);
        // Marie's Start asks for choices, which shows the third label text.
        QVERIFY(f.open(QStringLiteral("Marie")));
        f.click("BtnStart");
        readWhole(f);
        Screenshots::save(f.window->parentWidget(), QStringLiteral("hours-timer-choices-") + suffix);
    }

    // The main window's menu starts and stops the timer through the hour window, which it opens.
    void theMenuActions()
    {
        HourFixture f;
        // The program is started and logged in without the hour window being opened.
        f.program.start();
        QVERIFY(f.program.login(QStringLiteral("Piet"), HourFixture::Password));
        TFormMain &main = f.program.main();
        QMenu *general = main.findChild<QMenu *>(QStringLiteral("Algemeen1"));
        QStringList items;
        // Separators are written as "-" so the menu order can be compared as one list.
        for (QAction *action : general->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        QCOMPARE(items, (QStringList{"Aanmelden", "Afmelden", "-", "Rozuvadovazivad", "TimerStarten", "TimerStoppen",
                                     "-", "Afsluiten"}));
        QCOMPARE(main.action(QStringLiteral("TimerStarten"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        QCOMPARE(main.action(QStringLiteral("TimerStoppen"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
        QCOMPARE(main.action(QStringLiteral("TimerStarten"))->text(), QStringLiteral("&Timer starten"));

        setClock(Wednesday, QTime(13, 0));
        // The start action opens the hour window and starts the timer with Piet's defaults.
        main.action(QStringLiteral("TimerStarten"))->trigger();
        QVERIFY(f.program.child(QStringLiteral("TFormUrenregistratie")));
        QCOMPARE(timersIn(f).size(), 1);
        setClock(Wednesday, QTime(13, 20));
        // The stop action stores 13:00 to 13:20 through the same window.
        main.action(QStringLiteral("TimerStoppen"))->trigger();
        QCOMPARE(entriesOf(f, f.piet).mid(2),
                 QStringList{QStringLiteral("06-03-2024 13:00-13:20 %1 ").arg(alphaWebsiteOntwerp(f))});
        QVERIFY(timersIn(f).isEmpty());
    }
};

// Both test classes use Q_OBJECT in this .cpp file, which is why the moc output for it is included
// after them.
VEK_TEST_CLASS(RunningTimerTest)
VEK_TEST_CLASS(TimerWindowTest)
#include "TimerTest.moc"
