/*
 * Checks the texts the program stores for days and times: dates as dd-MM-yyyy and as a yyyyMMdd
 * form that sorts by calendar, times as HH:mm, fractions of a day as clock times, week numbers
 * counted from 1 January, and the Monday and Sunday of the current week. Each _data slot feeds
 * rows to the slot of the same name without _data.
 */
#include "DateTexts.h"
#include "Clock.h"
#include "TestRegistry.h"

#include <QtTest>

using namespace DateTexts;

class DateTextsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after every test function, so a time fixed by currentWeekBounds never
    // reaches a later test.
    void cleanup() { Clock::useSystem(); }

    void dateTexts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sortable");
        QTest::newRow("new year") << QDate(2010, 1, 1) << QStringLiteral("01-01-2010") << QStringLiteral("20100101");
        QTest::newRow("fifth of March") << QDate(2007, 3, 5) << QStringLiteral("05-03-2007")
                                        << QStringLiteral("20070305");
        QTest::newRow("end of year") << QDate(2009, 12, 31) << QStringLiteral("31-12-2009")
                                     << QStringLiteral("20091231");
        // Years below 1000 are padded to four digits in both forms, so the sortable text keeps its
        // fixed width.
        QTest::newRow("small year") << QDate(812, 7, 9) << QStringLiteral("09-07-0812") << QStringLiteral("08120709");
    }
    void dateTexts()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QFETCH(QString, sortable);
        QCOMPARE(DateToText(date), text);
        QCOMPARE(SortableDate(text), sortable);
    }

    void sortableDateOrdersByCalendar()
    {
        // The day-first text compares the day before the year, so the last day of a year sorts
        // after the first day of the next.
        QVERIFY(SortableDate(QStringLiteral("31-12-2009")) < SortableDate(QStringLiteral("01-01-2010")));
        QVERIFY(QStringLiteral("31-12-2009") > QStringLiteral("01-01-2010")); // why both forms are stored
    }

    void sortableDateOfOddTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sortable");
        QTest::newRow("empty") << QString() << QString();
        // The expected results match cutting the text at fixed places without checking its form:
        // four characters from the seventh, two from the fourth, two from the first, here '10',
        // '-2' and '1-'.
        QTest::newRow("short") << QStringLiteral("1-2-2010") << QStringLiteral("10-21-");
        QTest::newRow("day only") << QStringLiteral("05") << QStringLiteral("05");
    }
    void sortableDateOfOddTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, sortable);
        QCOMPARE(SortableDate(text), sortable);
    }

    void storedDayTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("as written") << QStringLiteral("05-03-2024") << QDate(2024, 3, 5);
        // Single-digit day and month and outer blanks are accepted, but only in day-month-year
        // order; any other order, a sign or a day the calendar lacks gives an invalid date.
        QTest::newRow("no leading zeros") << QStringLiteral("5-3-2024") << QDate(2024, 3, 5);
        QTest::newRow("blanks around") << QStringLiteral(" 05-03-2024 ") << QDate(2024, 3, 5);
        QTest::newRow("no such day") << QStringLiteral("31-02-2024") << QDate();
        QTest::newRow("sortable form") << QStringLiteral("20240305") << QDate();
        QTest::newRow("year first") << QStringLiteral("2024-03-05") << QDate();
        QTest::newRow("signs") << QStringLiteral("+5-3-2024") << QDate();
        QTest::newRow("empty") << QString() << QDate();
    }
    void storedDayTexts()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(TextToDate(text), date);
    }

    void timeTexts_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("19:30") << QTime(19, 30) << QStringLiteral("19:30");
        QTest::newRow("7:05") << QTime(7, 5) << QStringLiteral("07:05");
        // Seconds and milliseconds are cut off, not rounded.
        QTest::newRow("seconds dropped") << QTime(8, 59, 59, 400) << QStringLiteral("08:59");
        QTest::newRow("midnight") << QTime(0, 0) << QStringLiteral("00:00");
    }
    void timeTexts()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(TimeToText(time), text);
    }

    void timeOfDayFractionsRoundToMilliseconds_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("text");
        // Seven additions need not sum to exactly 10/24 in floating point; expecting 10:00 shows
        // the value is rounded to whole milliseconds before minutes are taken, not truncated to
        // 09:59.
        double halfHours = 6.5 / 24;
        for (int i = 0; i < 7; ++i)
            halfHours += 0.5 / 24;
        QTest::newRow("06:30 plus seven half hours") << halfHours << QStringLiteral("10:00");
        // 86399.9996 seconds round to 86400000 ms, a full day, which wraps to midnight; 86399.9994
        // seconds round to 86399999 ms and stay at 23:59.
        QTest::newRow("23:59:59.9996") << (86399.9996 / 86400) << QStringLiteral("00:00");
        QTest::newRow("23:59:59.9994") << (86399.9994 / 86400) << QStringLiteral("23:59");
        // Only the fraction counts: 0.75 of a day is 18 hours.
        QTest::newRow("date part ignored") << (40000.75) << QStringLiteral("18:00");
    }
    void timeOfDayFractionsRoundToMilliseconds()
    {
        QFETCH(double, fraction);
        QFETCH(QString, text);
        QCOMPARE(TimeToText(fraction), text);
    }

    void weekNumbers_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("week");
        // The expectations fit (day of year - 1) / 7 + 1, so day 365 gives 364 / 7 + 1 = 53 and
        // day 363 gives 52.
        QTest::newRow("1 January") << QDate(2026, 1, 1) << 1;
        QTest::newRow("7 January") << QDate(2026, 1, 7) << 1;
        QTest::newRow("8 January") << QDate(2026, 1, 8) << 2;
        QTest::newRow("30 December, leap year") << QDate(2024, 12, 30) << 53;
        QTest::newRow("31 December") << QDate(2026, 12, 31) << 53;
        QTest::newRow("not ISO: Monday 29 December 2025") << QDate(2025, 12, 29) << 52;
    }
    void weekNumbers()
    {
        QFETCH(QDate, date);
        QFETCH(int, week);
        QCOMPARE(WeekNumber(date), week);
    }

    void currentWeekBounds_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("monday");
        QTest::addColumn<QDateTime>("sunday");
        // The bounds keep the current time of day instead of moving to midnight.
        const QTime t(14, 25, 3);
        QTest::newRow("Friday") << QDateTime(QDate(2026, 12, 11), t) << QDateTime(QDate(2026, 12, 7), t)
                                << QDateTime(QDate(2026, 12, 13), t);
        QTest::newRow("Monday is itself") << QDateTime(QDate(2026, 12, 7), t) << QDateTime(QDate(2026, 12, 7), t)
                                          << QDateTime(QDate(2026, 12, 13), t);
        QTest::newRow("Sunday is itself") << QDateTime(QDate(2026, 12, 13), t) << QDateTime(QDate(2026, 12, 7), t)
                                          << QDateTime(QDate(2026, 12, 13), t);
        QTest::newRow("across the year") << QDateTime(QDate(2027, 1, 1), t) << QDateTime(QDate(2026, 12, 28), t)
                                         << QDateTime(QDate(2027, 1, 3), t);
    }
    void currentWeekBounds()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, monday);
        QFETCH(QDateTime, sunday);
        // The bounds follow the time Clock reports, fixed here so each row's expectation holds.
        Clock::setFixed(now);
        QCOMPARE(CurrentWeekMonday(), monday);
        QCOMPARE(CurrentWeekSunday(), sunday);
    }
};

VEK_TEST_CLASS(DateTextsTest)
#include "DateTextsTest.moc"
