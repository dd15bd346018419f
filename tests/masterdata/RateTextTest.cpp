/*
 * Table-driven checks of `RateText`: reading entry text that uses a decimal comma into an optional
 * double, comparing entry text with a stored number, and formatting a rate for the entry field and
 * for the grid.
 */
#include "RateText.h"
#include "TestRegistry.h"

#include <QtTest>

class RateTextTest : public QObject
{
    Q_OBJECT

private slots:
    // Accepts an optional sign, a comma with digits missing on either side, surrounding spaces and
    // an exponent. Rejects a full stop, grouping dots, a second comma, a lone sign, "inf", a value
    // beyond the double range and a currency sign.
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "7" << true << 7.0;
        QTest::newRow("decimal comma") << "12,5" << true << 12.5;
        QTest::newRow("leading comma") << ",5" << true << 0.5;
        QTest::newRow("trailing comma") << "5," << true << 5.0;
        QTest::newRow("negative") << "-3,25" << true << -3.25;
        QTest::newRow("plus sign") << "+3" << true << 3.0;
        QTest::newRow("spaces around") << " 4,5 " << true << 4.5;
        QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("spaces") << "  " << false << 0.0;
        QTest::newRow("full stop") << "12.5" << false << 0.0;
        QTest::newRow("grouped") << "1.234,5" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("lone sign") << "-" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("overflow") << "1E999" << false << 0.0;
        QTest::newRow("euro sign") << "€ 5" << false << 0.0;
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, value);
        const std::optional<double> read = RateText::read(text);
        QCOMPARE(read.has_value(), number);
        // The value is compared only when a number is expected, so an empty optional is never
        // dereferenced.
        if (number)
            QCOMPARE(*read, value);
    }

    // Empty text equals 0 but unreadable text equals nothing. "12,35" differs from 12.345, so the
    // stored value is not rounded to two decimals before the comparison.
    void comparing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("equal");
        QTest::newRow("12,5 and 12.5") << "12,5" << 12.5 << true;
        QTest::newRow("12,50 and 12.5") << "12,50" << 12.5 << true;
        QTest::newRow("empty and 0") << "" << 0.0 << true;
        QTest::newRow("empty and 1") << "" << 1.0 << false;
        QTest::newRow("letters and 0") << "x" << 0.0 << false;
        QTest::newRow("rounded and more decimals") << "12,35" << 12.345 << false;
    }
    void comparing()
    {
        QFETCH(QString, text);
        QFETCH(double, stored);
        QFETCH(bool, equal);
        QCOMPARE(RateText::equals(text, stored), equal);
    }

    // The entry form has two decimals, a comma and no grouping. The grid form adds the euro sign,
    // dot grouping and a leading minus. For -0.001 the entry keeps "-0,00" while the grid shows "€
    // 0,00".
    void showing_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("grid");
        QTest::newRow("12.5") << 12.5 << "12,50"
                              << "€ 12,50";
        QTest::newRow("zero") << 0.0 << "0,00"
                              << "€ 0,00";
        QTest::newRow("thousands") << 1234.567 << "1234,57"
                                   << "€ 1.234,57";
        QTest::newRow("millions") << 1234567.0 << "1234567,00"
                                  << "€ 1.234.567,00";
        QTest::newRow("negative") << -3.0 << "-3,00"
                                  << "-€ 3,00";
        QTest::newRow("negative thousands") << -1000.0 << "-1000,00"
                                            << "-€ 1.000,00";
        QTest::newRow("rounds to zero") << -0.001 << "-0,00"
                                        << "€ 0,00";
    }
    void showing()
    {
        QFETCH(double, rate);
        QFETCH(QString, entry);
        QFETCH(QString, grid);
        QCOMPARE(RateText::entryText(rate), entry);
        QCOMPARE(RateText::gridText(rate), grid);
    }

    // An invalid QVariant gives an empty grid text instead of a formatted zero.
    void emptyValueShowsNothingInTheGrid() { QCOMPARE(RateText::gridText(QVariant()), QString()); }
};

VEK_TEST_CLASS(RateTextTest)
#include "RateTextTest.moc"
