/*
 * Checks TypedCharacterReplacer, which is set on a line edit with pairs of a typed character and
 * the character shown instead, and changes key presses only.
 */
#include "TypedCharacterReplacer.h"
#include "TestRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

class TypedCharacterReplacerTest : public QObject
{
    Q_OBJECT

private slots:
    void typedCharactersAreReplaced_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma") << QStringLiteral("8,30") << QStringLiteral("8:30");
        QTest::newRow("point") << QStringLiteral("12.45") << QStringLiteral("12:45");
        QTest::newRow("others untouched") << QStringLiteral("a;b:c") << QStringLiteral("a;b:c");
    }

    void typedCharactersAreReplaced()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QComboBox box;
        box.setEditable(true);
        // The replacer goes on the editable combo box's own line edit, so a typed comma or point
        // becomes a colon in the box's current text.
        new TypedCharacterReplacer(box.lineEdit(),
                                   {{QLatin1Char(','), QLatin1Char(':')}, {QLatin1Char('.'), QLatin1Char(':')}});
        QTest::keyClicks(box.lineEdit(), typed);
        QCOMPARE(box.currentText(), shown);
    }

    void pastedTextIsLeftAsItIs()
    {
        // Only typing is filtered; the field's own check handles whatever else arrives.
        QLineEdit field;
        new TypedCharacterReplacer(&field, {{QLatin1Char('.'), QLatin1Char(',')}});
        field.insert(QStringLiteral("1.5"));
        QTest::keyClicks(&field, QStringLiteral(".5"));
        // The inserted "1.5" keeps its point, while the point typed after it becomes a comma,
        // giving "1.5,5".
        QCOMPARE(field.text(), QStringLiteral("1.5,5"));
    }
};

VEK_TEST_CLASS(TypedCharacterReplacerTest)
#include "TypedCharacterReplacerTest.moc"
