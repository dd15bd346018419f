/*
 * Tests DurationSums, which sums seconds and whole hours of entries per group of keys and refuses
 * entries whose times cannot be counted. It also tests UncountedEntries, which gathers those
 * refused entries into a capped list of lines for one message. The summing test builds entries
 * from short text rows and compares the groups in the order they come. The naming tests check
 * which message is chosen, the cap on named lines and how a long stored text is cut.
 */
#include "DurationSums.h"
#include "TestRegistry.h"
#include "UncountedEntries.h"

#include <QRegularExpression>
#include <QtTest>

// The figures of the report of hours per customer and project, summed per group, and the naming of entries
// that cannot be counted.
class ReportFiguresTest : public QObject
{
    Q_OBJECT

private slots:
    // Entries as "group from to" ("-" for an empty time); groups as "group seconds wholeHours".
    void sumsPerGroup_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<int>("uncountable");
        // 08:00 to 10:30 is 9000 s and 2 whole hours; 13:00 to 13:45 is 2700 s and 0 whole hours.
        // Whole hours are counted per entry, so the group has 11700 s and 2 whole hours, not 3.
        QTest::newRow("hours and minutes apart")
            << QStringList{"A 08:00 10:30", "A 13:00 13:45"} << QStringList{"A 11700 2"} << 0;
        // Each form gives 08:30 to 10:15, which is 6300 s and 1 whole hour; the trailing :59 of
        // 10:15:59 is dropped.
        QTest::newRow("every stored form alike")
            << QStringList{"A 08:30 10:15", "B 8:30 10:15", "C 08:30:00 10:15:00", "D 8:30 10:15:59"}
            << QStringList{"A 6300 1", "B 6300 1", "C 6300 1", "D 6300 1"} << 0;
        // "12:00 11:00" ends before it starts and "8h" cannot be read, so both are refused and
        // only the 3600 s of the first entry remain.
        QTest::newRow("an uncountable entry adds nothing")
            << QStringList{"A 08:00 09:00", "A 12:00 11:00", "A 8h 10:00"} << QStringList{"A 3600 1"} << 2;
        // A group whose every entry is refused still appears, with 0 seconds and 0 whole hours.
        QTest::newRow("a group of uncountable entries only")
            << QStringList{"A - 10:00", "B 09:00 10:00"} << QStringList{"A 0 0", "B 3600 1"} << 1;
        // Group B gets 3600 s plus 9000 s, which is 12600 s, and 1 plus 2 whole hours.
        QTest::newRow("groups follow one another") << QStringList{"A 08:00 09:00", "B 08:00 09:00", "B 10:00 12:30"}
                                                   << QStringList{"A 3600 1", "B 12600 3"} << 0;
    }
    void sumsPerGroup()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, groups);
        QFETCH(int, uncountable);
        DurationSums sums;
        int refused = 0;
        for (const QString &entry : entries) {
            QStringList parts = entry.split(QLatin1Char(' '));
            // The anchored pattern turns a lone "-" into an empty time but leaves a "-" inside a
            // longer part alone.
            parts.replaceInStrings(QRegularExpression(QStringLiteral("^-$")), QString());
            // add returns false for a refused entry, so the negation counts refusals. The first
            // key is the same for every entry, so only the second key splits the groups.
            refused += !sums.add({QStringLiteral("Klant"), parts[0]}, parts[1], parts[2]);
        }
        QStringList summed;
        for (const DurationSums::Group &group : sums.groups()) {
            QCOMPARE(group.keys.first(), QStringLiteral("Klant"));
            // The groups must come in the order of their first entry, because the expected lists
            // are compared in order.
            summed << QStringLiteral("%1 %2 %3").arg(group.keys.last()).arg(group.seconds).arg(group.wholeHours);
        }
        QCOMPARE(summed, groups);
        QCOMPARE(refused, uncountable);
    }

    void uncountedEntriesAreNamed_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("named");
        QTest::addColumn<QString>("more");
        QTest::newRow("one") << 1 << 1 << QString();
        QTest::newRow("as many as are named") << UncountedEntries::Named << UncountedEntries::Named << QString();
        // 25 entries: only Named lines are written, and the second value holds the count left
        // unnamed.
        QTest::newRow("more than are named") << 25 << UncountedEntries::Named << "15";
    }
    void uncountedEntriesAreNamed()
    {
        QFETCH(int, entries);
        QFETCH(int, named);
        QFETCH(QString, more);
        UncountedEntries uncounted;
        QVERIFY(uncounted.isEmpty());
        // Each entry gets its own day number, padded to two digits, so the first line is the entry
        // of day 01.
        for (int i = 0; i < entries; ++i)
            uncounted.add(QStringLiteral("Anna"), QStringLiteral("%1-07-2011").arg(i + 1, 2, 10, QLatin1Char('0')),
                          QStringLiteral("8h"), QString());
        QVERIFY(!uncounted.isEmpty());
        const QStringList values = uncounted.values();
        // The first value holds the named entries, one per line.
        const QStringList lines = values[0].split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), named);
        QCOMPARE(lines[0], QStringLiteral("Anna, 01-07-2011: \"8h\" - \"\""));
        if (more.isEmpty()) {
            QCOMPARE(uncounted.message(), UncountedEntries::Message);
            QCOMPARE(values.size(), 1);
        } else {
            QCOMPARE(uncounted.message(), UncountedEntries::MessageWithMore);
            QCOMPARE(values, (QStringList{values[0], more}));
        }
    }

    void anOddStoredTextIsCut()
    {
        UncountedEntries uncounted;
        uncounted.add(QStringLiteral("Anna"), QStringLiteral("29-07-2011"), QString(500, QLatin1Char('9')),
                      QStringLiteral("%2"));
        // The 500-character time is cut to 19 characters and an ellipsis. The "%2" in the end time
        // stays as it is, so a stored text is never filled in as a placeholder.
        QCOMPARE(
            uncounted.values(),
            QStringList{QStringLiteral("Anna, 29-07-2011: \"%1\u2026\" - \"%2\"").arg(QString(19, QLatin1Char('9')))});
    }
};

VEK_TEST_CLASS(ReportFiguresTest)
#include "ReportFiguresTest.moc"
