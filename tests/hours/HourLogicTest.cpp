/*
 * Tests table-driven rules of the hour registration. Each _data slot adds a row of inputs and
 * expected outputs under named columns. Its matching slot fetches a row, calls DayTotal,
 * EntryOverlaps, HourEntryCheck, EntryState, ShownWeek, HourStatements or SearchKind, and uses
 * QTEST to compare each result with the column of that name. Statements are compared as exact
 * lists of lines, so spacing and line breaks are part of what is checked.
 */
#include "DayTotal.h"
#include "EntryOverlaps.h"
#include "EntryState.h"
#include "HourEntryCheck.h"
#include "HourStatements.h"
#include "SearchKind.h"
#include "ShownWeek.h"
#include "TestRegistry.h"

#include <QtTest>

// Declaring the list type lets it serve as a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(QList<EntryOverlaps::Entry>)

// The hour registration's rules that need no window: day totals and bars, the checks
// before a save, the state table, the weeks and the exact statements.
class HourLogicTest : public QObject
{
    Q_OBJECT

private slots:
    // value is the share of an 8-hour day (480 minutes) in percent, rounded half to even. For
    // example, 6 min gives 1.25, which becomes 1, and 12 min gives 2.5, which becomes 2.
    void dayTotals_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("bar");
        QTest::addColumn<bool>("full");
        QTest::newRow("nothing") << qint64(0) << "00:00" << 0 << 0 << false;
        QTest::newRow("6 minutes: 1.25") << qint64(6 * 60) << "00:06" << 1 << 1 << false;
        QTest::newRow("12 minutes: 2.5 to even") << qint64(12 * 60) << "00:12" << 2 << 2 << false;
        // 36 minutes is 7.5%, and half to even rounds it up to 8.
        QTest::newRow("36 minutes: 7.5 to even") << qint64(36 * 60) << "00:36" << 8 << 8 << false;
        // 465 minutes is 96.875%, which becomes 97.
        QTest::newRow("07:45") << qint64(7 * 3600 + 45 * 60) << "07:45" << 97 << 97 << false;
        QTest::newRow("477 minutes") << qint64(477 * 60) << "07:57" << 99 << 99 << false;
        // 478 minutes is 99.58%, which rounds to 100, and full follows that value even though the
        // minutes stay under 480.
        QTest::newRow("478 minutes round up to full") << qint64(478 * 60) << "07:58" << 100 << 100 << true;
        QTest::newRow("eight hours") << qint64(8 * 3600) << "08:00" << 100 << 100 << true;
        // value is not capped: 600 minutes gives 125, while the bar stops at 100.
        QTest::newRow("ten hours") << qint64(10 * 3600) << "10:00" << 125 << 100 << true;
        QTest::newRow("10:05") << qint64(10 * 3600 + 5 * 60) << "10:05" << 126 << 100 << true;
        // Seconds below a whole minute are dropped, so 59 seconds counts as 0 minutes.
        QTest::newRow("seconds dropped") << qint64(59) << "00:00" << 0 << 0 << false;
        // Hours do not wrap at 24. 7380 minutes gives 1537.5%, which half to even makes 1538.
        QTest::newRow("123 hours") << qint64(123 * 3600) << "123:00" << 1538 << 100 << true;
    }
    void dayTotals()
    {
        QFETCH(qint64, seconds);
        const DayTotal total = DayTotal::fromSeconds(seconds);
        QTEST(total.text, "text");
        QTEST(total.value, "value");
        QTEST(total.barValue(), "bar");
        QTEST(total.isFull(), "full");
    }

    // With FullWeekMinutes the base is 2400 minutes: 480 gives 20, 2370 gives 98.75, which becomes
    // 99, and 3120 gives 130.
    void weekTotals_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("full");
        QTest::newRow("empty week") << 0 << "00:00" << 0 << false;
        QTest::newRow("one full day") << 480 << "08:00" << 20 << false;
        QTest::newRow("39:30") << 39 * 60 + 30 << "39:30" << 99 << false;
        QTest::newRow("five full days") << 2400 << "40:00" << 100 << true;
        QTest::newRow("a long week") << 52 * 60 << "52:00" << 130 << true;
    }
    void weekTotals()
    {
        QFETCH(int, minutes);
        // The minutes are widened to qint64 before multiplying, as fromSeconds takes that type.
        const DayTotal total = DayTotal::fromSeconds(qint64(minutes) * 60, DayTotal::FullWeekMinutes);
        QTEST(total.text, "text");
        QTEST(total.value, "value");
        QTEST(total.isFull(), "full");
    }

    // found maps each entry key to the keys it overlaps, both ways round. Entries that overlap
    // nothing are absent from it.
    void overlaps_data()
    {
        using Entries = QList<EntryOverlaps::Entry>;
        using Found = QHash<int, QList<int>>;
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<Found>("found");
        const QString day = QStringLiteral("08-12-2026");
        QTest::newRow("apart") << Entries{{1, day, "08:00", "09:00"}, {2, day, "10:00", "11:00"}} << Found{};
        // An end is not inside the next start: 09:00–10:00 and 10:00–11:00 share no minute.
        QTest::newRow("touching at 10:00")
            << Entries{{1, day, "09:00", "10:00"}, {2, day, "10:00", "11:00"}} << Found{};
        QTest::newRow("one minute shared")
            << Entries{{1, day, "09:00", "10:01"}, {2, day, "10:00", "11:00"}} << Found{{1, {2}}, {2, {1}}};
        // Entry 3 only touches entry 1's end at 17:00, so it appears in neither list.
        QTest::newRow("one inside another")
            << Entries{{1, day, "08:00", "17:00"}, {2, day, "12:00", "12:30"}, {3, day, "17:00", "18:00"}}
            << Found{{1, {2}}, {2, {1}}};
        QTest::newRow("same times") << Entries{{1, day, "08:00", "12:00"}, {2, day, "08:00", "12:00"}}
                                    << Found{{1, {2}}, {2, {1}}};
        // Entries 2 (09:00–10:00) and 3 (11:00–13:00) each overlap 1 but not each other.
        QTest::newRow("three at once") << Entries{{1, day, "08:00", "12:00"},
                                                  {2, day, "09:00", "10:00"},
                                                  {3, day, "11:00", "13:00"}}
                                       << Found{{1, {2, 3}}, {2, {1}}, {3, {1}}};
        QTest::newRow("other days") << Entries{{1, day, "08:00", "12:00"}, {2, "09-12-2026", "08:00", "12:00"}}
                                    << Found{};
        QTest::newRow("a day without leading zeros is the same day")
            << Entries{{1, day, "08:00", "12:00"}, {2, "8-12-2026", "8:30", "9:00"}} << Found{{1, {2}}, {2, {1}}};
        // "nine" cannot be read, and 11:00–09:00 ends before it starts, so neither overlaps
        // anything.
        QTest::newRow("unreadable or reversed times overlap nothing")
            << Entries{{1, day, "08:00", "12:00"}, {2, day, "nine", "10:00"}, {3, day, "11:00", "09:00"}} << Found{};
        // A zero-length entry lying inside 08:00–12:00 still overlaps nothing.
        QTest::newRow("an entry without length")
            << Entries{{1, day, "08:00", "12:00"}, {2, day, "10:00", "10:00"}} << Found{};
    }
    void overlaps()
    {
        using Found = QHash<int, QList<int>>;
        QFETCH(QList<EntryOverlaps::Entry>, entries);
        QFETCH(Found, found);
        // QHash equality ignores key order, but each inner list is compared in order, so {2, 3}
        // also fixes the order expected.
        QCOMPARE(EntryOverlaps::find(entries), found);
    }

    // day only says whether a day is chosen. Customer and project are always filled in the call
    // below, so only the day, the times and the activity can make an entry incomplete.
    void entryChecks_data()
    {
        QTest::addColumn<bool>("day");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("activity");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("unreadable");
        using P = HourEntryCheck::Problem;
        QTest::newRow("complete") << true << "08:00"
                                  << "12:00"
                                  << "Bouw" << int(P::None) << "";
        // Both "8:30" and "17:00:00" are accepted as times.
        QTest::newRow("typed forms") << true << "8:30"
                                     << "17:00:00"
                                     << "Bouw" << int(P::None) << "";
        QTest::newRow("no day") << false << "08:00"
                                << "12:00"
                                << "Bouw" << int(P::Incomplete) << "";
        QTest::newRow("no start") << true << ""
                                  << "12:00"
                                  << "Bouw" << int(P::Incomplete) << "";
        QTest::newRow("no end") << true << "08:00"
                                << ""
                                << "Bouw" << int(P::Incomplete) << "";
        QTest::newRow("no activity") << true << "08:00"
                                     << "12:00"
                                     << "" << int(P::Incomplete) << "";
        QTest::newRow("equal times") << true << "12:00"
                                     << "12:00"
                                     << "Bouw" << int(P::EndNotAfterStart) << "";
        QTest::newRow("end before start") << true << "13:00"
                                          << "12:00"
                                          << "Bouw" << int(P::EndNotAfterStart) << "";
        QTest::newRow("unreadable start") << true << "8h30"
                                          << "12:00"
                                          << "Bouw" << int(P::UnreadableTime) << "8h30";
        // "25:00" is out of range, and the offending text is reported back as it was typed.
        QTest::newRow("unreadable end") << true << "08:00"
                                        << "25:00"
                                        << "Bouw" << int(P::UnreadableTime) << "25:00";
        // Missing fields are checked before times are read, so "xx" is not reported while the
        // activity is empty.
        QTest::newRow("missing wins over unreadable") << true << "xx"
                                                      << "12:00"
                                                      << "" << int(P::Incomplete) << "";
    }
    void entryChecks()
    {
        QFETCH(bool, day);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, activity);
        // The braces follow the field order day, from, to, customer, project, activity.
        const HourEntryCheck::Result result =
            HourEntryCheck::check({day, from, to, QStringLiteral("Alpha"), QStringLiteral("Web"), activity});
        QTEST(int(result.problem), "problem");
        QTEST(result.unreadableText, "unreadable");
    }

    // The flag order is the one HourFixture::enabledControls returns, so the window tests can
    // compare their output with these rows.
    void stateTable_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("row");
        // add remove save cancel change search navigate links grid entry
        QTest::addColumn<QString>("enabled");
        QTest::newRow("browse with row") << int(EntryState::Browse) << true << "1 1 0 0 1 0 1 1 1 0";
        // Without a row, browse turns off remove and change but keeps add, navigation, links and
        // the grid.
        QTest::newRow("browse, empty list") << int(EntryState::Browse) << false << "1 0 0 0 0 0 1 1 1 0";
        QTest::newRow("adding") << int(EntryState::Adding) << true << "0 0 1 1 0 1 0 0 0 1";
        // Changing differs from modified only in save, which stays off until something is
        // modified.
        QTest::newRow("changing") << int(EntryState::Changing) << true << "0 0 0 1 0 1 0 0 0 1";
        QTest::newRow("modified") << int(EntryState::Modified) << true << "0 0 1 1 0 1 0 0 0 1";
        // The row flag makes a difference only in browse; modified gives the same flags with or
        // without a row.
        QTest::newRow("modified, empty list") << int(EntryState::Modified) << false << "0 0 1 1 0 1 0 0 0 1";
    }
    void stateTable()
    {
        QFETCH(int, state);
        QFETCH(bool, row);
        const EntryState::Controls c = EntryState::controls(EntryState::State(state), row);
        QStringList flags;
        for (bool flag : {c.add, c.remove, c.save, c.cancel, c.change, c.search, c.navigate, c.dayLinks, c.gridUsable,
                          c.entryUsable})
            flags << QString::number(int(flag));
        QTEST(flags.join(QLatin1Char(' ')), "enabled");
    }

    void weeks_data()
    {
        QTest::addColumn<QDate>("monday");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // fromSortable and toSortable give the Monday and the Sunday as yyyymmdd.
        QTest::newRow("1 January") << QDate(2024, 1, 1) << 1 << "20240101"
                                   << "20240107";
        QTest::newRow("8 January") << QDate(2024, 1, 8) << 2 << "20240108"
                                   << "20240114";
        // The table pins 53 for the Monday 30-12-2024, whose Sunday falls in 2025, and 1 for
        // 06-01-2025.
        QTest::newRow("year end") << QDate(2024, 12, 30) << 53 << "20241230"
                                  << "20250105";
        QTest::newRow("next year") << QDate(2025, 1, 6) << 1 << "20250106"
                                   << "20250112";
        // The range runs across 29 February, from 26-02-2024 to 03-03-2024.
        QTest::newRow("leap February") << QDate(2024, 2, 26) << 9 << "20240226"
                                       << "20240303";
    }
    void weeks()
    {
        QFETCH(QDate, monday);
        const ShownWeek week(monday);
        QTEST(week.weekNumber(), "number");
        QTEST(week.fromSortable(), "from");
        QTEST(week.toSortable(), "to");
        // Moving one week ahead and one back must land on the same Monday.
        QCOMPARE(week.moved(1).moved(-1).monday(), monday);
        QCOMPARE(week.dayTexts().size(), 7);
        // day(0) is the Monday and day(6) the Sunday, with their Dutch names.
        QCOMPARE(ShownWeek::dayName(week.day(0)), QStringLiteral("maandag"));
        QCOMPARE(ShownWeek::dayName(week.day(6)), QStringLiteral("zondag"));
    }

    void insertAndUpdateLines()
    {
        // The fields run user 7, date, from, to, customer 2, project 3, activity 4 and remark.
        const HourEntry entry{7, QStringLiteral("05-03-2024"), QStringLiteral("8:30"), QStringLiteral("12:00"), 2, 3,
                              4, QStringLiteral("it's")};
        // Times keep their typed form ("8:30" is not padded), the quote in "it's" is doubled, and
        // Uren_datum_mysql is derived from the date as '20240305'.
        QCOMPARE(
            HourStatements::insertEntry(entry),
            (QStringList{"insert into urenregistratie",
                         "(Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot, Uren_fk_klant, ",
                         " Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen, Uren_datum_mysql)", "values (", "7,",
                         "'05-03-2024',", "'8:30',", "'12:00',", "2,", "3,", "4,", "'it''s',", "'20240305'", ")"}));
        // The names are padded to one width, and numbers get an extra space so they line up with
        // the quoted values.
        QCOMPARE(HourStatements::updateEntry(entry, 41),
                 (QStringList{"update urenregistratie", "set Uren_fk_gebruiker  =  7,",
                              "    Uren_datum         = '05-03-2024',", "    Uren_tijd_van      = '8:30',",
                              "    Uren_tijd_tot      = '12:00',", "    Uren_fk_klant      =  2,",
                              "    Uren_fk_project    =  3,", "    Uren_fk_activiteit =  4,",
                              "    Uren_opmerkingen   = 'it''s',", "    Uren_datum_mysql   = '20240305'",
                              "where Uren_seqnr = 41"}));
        QCOMPARE(HourStatements::deleteEntry(41),
                 (QStringList{"delete from urenregistratie", "where Uren_seqnr = 41"}));
    }

    void searchStatements_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("customer");
        QTest::addColumn<int>("project");
        QTest::addColumn<QStringList>("lines");
        // Each sub-select is one list entry whose parts are joined by 22 spaces.
        const QString blanks(22, QLatin1Char(' '));
        // The filter "ab'c" becomes '%AB''C%': it is upper-cased, the quote is doubled and it is
        // wrapped in %. The customer search limits by the user key 5.
        QTest::newRow("customers") << int(SearchKind::Customers) << 0 << 0
                                   << QStringList{"select *",
                                                  "from klanten, gebruikers_klanten",
                                                  "where GebrKlnt_fk_klant = Klnt_seqnr",
                                                  "and GebrKlnt_fk_gebruiker = 5",
                                                  "and upper(Klnt_naam_org) like '%AB''C%'",
                                                  "order by Klnt_naam_org"};
        QTest::newRow("projects of a customer")
            << int(SearchKind::Projects) << 9 << 0
            << QStringList{"select *",
                           "from projecten",
                           "where Proj_seqnr in (select KlntProj_fk_project" + blanks + "from klanten_projecten" +
                               blanks + "where KlntProj_fk_klant = 9)",
                           "and upper(Proj_naam) like '%AB''C%'",
                           "and Proj_actief = 1",
                           "order by Proj_naam"};
        // With customer 0 the project search drops its link filter but keeps Proj_actief = 1.
        QTest::newRow("projects without customer")
            << int(SearchKind::Projects) << 0 << 0
            << QStringList{"select *", "from projecten", "where upper(Proj_naam) like '%AB''C%'", "and Proj_actief = 1",
                           "order by Proj_naam"};
        QTest::newRow("activities of a project")
            << int(SearchKind::Activities) << 9 << 4
            << QStringList{"select *", "from activiteiten",
                           "where Act_seqnr in (select ProjAct_fk_activiteit" + blanks + "from projecten_activiteiten" +
                               blanks + "where ProjAct_fk_project = 4)",
                           "and upper(Act_omschrijving) like '%AB''C%'", "order by Act_omschrijving"};
        // With project 0 the activity search is unlimited, even though customer 9 is given.
        QTest::newRow("activities without project")
            << int(SearchKind::Activities) << 9 << 0
            << QStringList{"select *", "from activiteiten", "where upper(Act_omschrijving) like '%AB''C%'",
                           "order by Act_omschrijving"};
        // The user search ignores the filter and all three keys.
        QTest::newRow("users ignore the filter")
            << int(SearchKind::Users) << 9 << 4 << QStringList{"select *", "from gebruikers", "order by Gebr_naam"};
    }
    void searchStatements()
    {
        QFETCH(int, kind);
        QFETCH(int, customer);
        QFETCH(int, project);
        // The braces pass user 5, then the row's customer and project keys.
        QTEST(SearchKind(SearchKind::Kind(kind)).statement(QStringLiteral("ab'c"), {5, customer, project}), "lines");
    }

    void filterUpperCasesOnlyPlainLetters()
    {
        // Only the plain letters a to z are upper-cased; é, ß, digits, % and _ pass through
        // unchanged.
        QCOMPARE(SearchKind::comparableFilter(QStringLiteral("ab-zé%_1ß")), QStringLiteral("AB-Zé%_1ß"));
    }
};

// The class is declared in this .cpp, so its moc output is included in this same file, after the
// class.
VEK_TEST_CLASS(HourLogicTest)
#include "HourLogicTest.moc"
