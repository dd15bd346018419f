/*
 * Checks MessageText::fill, which puts each value into the placeholder of its number, so %1 takes
 * the first value.
 */
#include "MessageText.h"
#include "TestRegistry.h"

#include <QtTest>

class MessageTextTest : public QObject
{
    Q_OBJECT

private slots:
    void valuesFillTheirPlaceholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("filled");
        QTest::newRow("one value") << "\"%1\" is geen geldig tarief." << QStringList{"12,5x"}
                                   << "\"12,5x\" is geen geldig tarief.";
        QTest::newRow("order of the text") << "%2 - %1" << QStringList{"a", "b"} << "b - a";
        // Filling happens in one pass: the value "%2" put in for %1 is not filled again, so the
        // output keeps it.
        QTest::newRow("a value holding a placeholder stays") << "%1 en %2" << QStringList{"%2", "x"} << "%2 en x";
        QTest::newRow("no values: text untouched") << "100%1" << QStringList{} << "100%1";
        // A placeholder without a value, and a percent sign not followed by a digit, are left as
        // written.
        QTest::newRow("placeholder without value stays") << "%1 %3" << QStringList{"a"} << "a %3";
        QTest::newRow("percent sign at the end") << "50%" << QStringList{"a"} << "50%";
    }

    void valuesFillTheirPlaceholders()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        QFETCH(QString, filled);
        QCOMPARE(MessageText::fill(text, values), filled);
    }
};

VEK_TEST_CLASS(MessageTextTest)
#include "MessageTextTest.moc"
