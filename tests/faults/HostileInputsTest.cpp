/*
 * Checks the shared table of hostile texts and the parser that reads it. The first test asks for
 * one entry of each kind: quoted injection texts, table and column names, the SQL wildcards,
 * leading and trailing spaces, a line that starts like a comment, a 10000-character text and
 * right-to-left, combining and emoji characters. It also asks that no entry holds a NUL and none
 * is empty. The parse tests feed `HostileInputs::parse` a list of lines. A malformed line must
 * give an empty list and a non-empty error, and valid lines must give the unescaped entries.
 */
#include "HostileInputs.h"
#include "TestRegistry.h"

#include <QtTest>
#include <algorithm>

// The shared table itself: every window's hostile-input tests are only as good as its entries.
class HostileInputsTest : public QObject
{
    Q_OBJECT

private slots:
    void tableHoldsEveryKindOfHostileText()
    {
        const QStringList all = HostileInputs::all();
        // `has` wraps `std::any_of` over the whole table, so each check below passes when at least
        // one entry matches.
        const auto has = [&all](const auto &predicate) { return std::any_of(all.begin(), all.end(), predicate); };
        QVERIFY(all.contains(QStringLiteral("\" or 1=1 --")));
        QVERIFY(all.contains(QStringLiteral("'); drop table klanten; --")));
        QVERIFY(all.contains(QStringLiteral("Gebr_naam")));
        QVERIFY(all.contains(QStringLiteral("Klnt_seqnr")));
        QVERIFY(all.contains(QStringLiteral("%")));
        QVERIFY(all.contains(QStringLiteral("_")));
        QVERIFY(all.contains(QStringLiteral(" Anna")));
        QVERIFY(all.contains(QStringLiteral("Anna ")));
        QVERIFY(all.contains(QStringLiteral("# not a comment")));
        // One entry must be exactly 10000 'x' characters, not merely some long text.
        QVERIFY(all.contains(QString(10000, QLatin1Char('x'))));
        QVERIFY(has([](const QString &t) { return t.contains(QChar(0x05E9)); }));                  // right-to-left
        QVERIFY(has([](const QString &t) { return t.contains(QChar(0x0301)); }));                  // combining accent
        QVERIFY(has([](const QString &t) { return t == QString::fromUtf8("\xF0\x9F\x98\x80"); })); // emoji
        // Neither a NUL character nor an empty entry may be in the table; the parser refuses an
        // escaped NUL as well.
        QVERIFY(!has([](const QString &t) { return t.contains(QChar(0)); }));
        QVERIFY(!has([](const QString &t) { return t.isEmpty(); }));
    }

    void malformedLinesAreRefused_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("unknown escape") << QStringLiteral("a\\qb");
        QTest::newRow("backslash at the end") << QStringLiteral("a\\");
        QTest::newRow("short \\u") << QStringLiteral("\\u12");
        QTest::newRow("NUL") << QStringLiteral("\\u0000");
        QTest::newRow("beyond Unicode") << QStringLiteral("\\U00110000");
        QTest::newRow("repeat without count") << QStringLiteral("@repeat x");
        QTest::newRow("unknown directive") << QStringLiteral("@twice x");
        // The row is split on the line feed into two equal lines, so the parser sees the same
        // entry twice.
        QTest::newRow("duplicate") << QStringLiteral("a\na");
    }
    void malformedLinesAreRefused()
    {
        QFETCH(QString, line);
        QString error;
        // Splitting on line feeds lets one data row give the parser several lines.
        QVERIFY(HostileInputs::parse(line.split(QLatin1Char('\n')), error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void escapesAreUndone()
    {
        QString error;
        const QStringList entries =
            HostileInputs::parse({QStringLiteral("# comment"), QString(), QStringLiteral("a\\tb\\\\c\\nd\\r"),
                                  QStringLiteral("\\u00E9\\U0001F600"), QStringLiteral("@repeat 3 ab\\u0020")},
                                 error);
        // The comment line and the empty line give no entry, so five input lines give three
        // entries. `@repeat 3` repeats the unescaped text "ab " three times, giving "ab ab ab ".
        QCOMPARE(error, QString());
        QCOMPARE(entries, (QStringList{QStringLiteral("a\tb\\c\nd\r"), QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80"),
                                       QStringLiteral("ab ab ab ")}));
    }
};

VEK_TEST_CLASS(HostileInputsTest)
#include "HostileInputsTest.moc"
