/*
 * Data-driven tests of the EntryTimes helpers: read turns typed text into an optional QTime,
 * countedMinutes gives the whole minutes between two typed times, and normalised rewrites a stored
 * time as HH:MM. Each _data slot builds a table of named rows, and QtTest runs the slot of the
 * same name once per row, fetching that row's columns by name.
 */
#include "EntryTimes.h"
#include "TestRegistry.h"

#include <QtTest>

// Reading the times of an hour entry, typed or stored, and the minutes an entry counts.
class EntryTimesTest : public QObject
{
    Q_OBJECT

private slots:
    void typedTimes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("time");
        QTest::newRow("choice") << "08:30" << QTime(8, 30);
        QTest::newRow("one hour digit") << "8:30" << QTime(8, 30);
        QTest::newRow("one minute digit") << "8:5" << QTime(8, 5);
        QTest::newRow("seconds") << "17:05:30" << QTime(17, 5, 30);
        QTest::newRow("blanks around") << " 09:00 " << QTime(9, 0);
        QTest::newRow("midnight") << "00:00" << QTime(0, 0);
        QTest::newRow("last minute") << "23:59" << QTime(23, 59);
        // An invalid QTime() in the time column marks a row that read must refuse; the first four
        // refusals lie just outside the accepted ranges or the accepted shape.
        QTest::newRow("hour 24") << "24:00" << QTime();
        QTest::newRow("minute 60") << "12:60" << QTime();
        QTest::newRow("letters") << "8h30" << QTime();
        QTest::newRow("no minutes") << "8" << QTime();
        QTest::newRow("point left") << "8.30" << QTime();
        QTest::newRow("three hour digits") << "100:00" << QTime();
        QTest::newRow("empty") << "" << QTime();
        QTest::newRow("negative") << "-1:00" << QTime();
        // The row name gives the case: these digits are not of the accepted kind, so the text is
        // refused.
        QTest::newRow("other digits") << "\u0668:\u0663\u0660" << QTime();
        QTest::newRow("three minute digits") << "12:000" << QTime();
        QTest::newRow("colon at the end") << "12:00:" << QTime();
        QTest::newRow("a fourth part") << "12:00:00:00" << QTime();
        QTest::newRow("blank inside") << "12: 00" << QTime();
        // One-digit parts are accepted in every position, the seconds included.
        QTest::newRow("single digits everywhere") << "1:2:3" << QTime(1, 2, 3);
        // A trailing line break is dropped as the blanks around a time are, while a blank inside
        // the time (row "blank inside") makes it unreadable.
        QTest::newRow("line break after") << "07:45\n" << QTime(7, 45);
    }
    void typedTimes()
    {
        QFETCH(QString, typed);
        QFETCH(QTime, time);
        const auto read = EntryTimes::read(typed);
        // One check covers both kinds of row: a refused text must give no value exactly when the
        // expected time is invalid.
        QCOMPARE(read.has_value(), time.isValid());
        // Only a present value is dereferenced, because a refused row has nothing to compare.
        if (read)
            QCOMPARE(*read, time);
    }

    void countedMinutes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("minutes"); // -1: counts nothing
        QTest::newRow("choices") << "08:30"
                                 << "17:00" << 510;
        QTest::newRow("one hour digit") << "8:30"
                                        << "10:15" << 105;
        QTest::newRow("seconds dropped") << "08:30:59"
                                         << "10:15:01" << 105;
        QTest::newRow("equal times") << "09:00"
                                     << "09:00" << 0;
        QTest::newRow("end before start") << "12:00"
                                          << "11:00" << -1;
        QTest::newRow("unreadable start") << "8h30"
                                          << "10:00" << -1;
        QTest::newRow("empty end") << "08:00"
                                   << "" << -1;
    }
    void countedMinutes()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, minutes);
        // value_or(-1) maps an empty result onto the table's -1, so refused rows compare as plain
        // integers.
        QCOMPARE(EntryTimes::countedMinutes(from, to).value_or(-1), minutes);
    }

    // Times an earlier version stored are shown as HH:MM; a time already written so stays the very same text.
    void shownTimes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("already HH:MM") << "08:30"
                                       << "08:30";
        QTest::newRow("one hour digit") << "8:30"
                                        << "08:30";
        QTest::newRow("blank before, five characters") << " 8:30"
                                                       << "08:30";
        QTest::newRow("blank after, five characters") << "8:30 "
                                                      << "08:30";
        QTest::newRow("one minute digit") << "12:5"
                                          << "12:05";
        QTest::newRow("seconds") << "17:05:30"
                                 << "17:05";
        QTest::newRow("blanks around") << " 09:00 "
                                       << "09:00";
        QTest::newRow("unreadable, five characters") << "24:00"
                                                     << "24:00";
        QTest::newRow("other digits, five characters") << "\u0668\u0668:\u0663\u0660"
                                                       << "\u0668\u0668:\u0663\u0660";
        QTest::newRow("empty") << ""
                               << "";
    }
    void shownTimes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        const QString normalised = EntryTimes::normalised(stored);
        QCOMPARE(normalised, shown);
        // When the stored text is already the shown text, normalised must return a string sharing
        // the stored string's data, not merely an equal one.
        if (stored == shown)
            QCOMPARE(normalised.constData(), stored.constData());
    }
};

VEK_TEST_CLASS(EntryTimesTest)
#include "EntryTimesTest.moc"
