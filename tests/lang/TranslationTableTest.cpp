/*
 * Tests TranslationTable's lookups on one table of three languages, loaded once for the whole
 * class. translate looks for a row whose source-language cell equals the text exactly and returns
 * that row's target cell. When no row matches, the cell is empty or missing, or a language lies
 * outside 1 to 3, it returns the number-sign text. An empty text comes back empty.
 */
#include "TestRegistry.h"
#include "TranslationTable.h"

#include <QtTest>

class TranslationTableTest : public QObject
{
    Q_OBJECT

    TranslationTable table;

private slots:
    void initTestCase()
    {
        // The rows are built for these cases. 'Bank' appears twice, so the first row wins.
        // 'Opslaan' has no German, and 'Leeg' has no English. 'Kort' has one cell, so its other
        // languages count as empty.
        table.load(3, {{"Ja", "Yes", "Ja"},
                       {"Opslaan", "Save", ""},
                       {"Bank", "Bench", "Bank"},
                       {"Bank", "Bank (money)", "Geldinstitut"},
                       {"Leeg", "", "Leer"},
                       {"Kort"}});
    }

    void translate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("to English") << "Ja" << 1 << 2 << "Yes";
        QTest::newRow("empty stays empty") << "" << 1 << 2 << "";
        QTest::newRow("unknown text") << "Onbekend" << 1 << 2 << "##########";
        QTest::newRow("case matters") << "ja" << 1 << 2 << "##########";
        QTest::newRow("blanks matter") << "Ja " << 1 << 2 << "##########";
        QTest::newRow("empty cell") << "Opslaan" << 1 << 3 << "##########";
        QTest::newRow("first row wins") << "Bank" << 1 << 3 << "Bank";
        QTest::newRow("first row wins, other target") << "Bank" << 1 << 2 << "Bench";
        // The row is found, and its language 1 cell is the text itself.
        QTest::newRow("language 1 maps to itself") << "Opslaan" << 1 << 1 << "Opslaan";
        QTest::newRow("from English back") << "Save" << 2 << 1 << "Opslaan";
        QTest::newRow("short row counts as empty") << "Kort" << 1 << 2 << "##########";
        QTest::newRow("source out of range") << "Ja" << 4 << 1 << "##########";
        QTest::newRow("target out of range") << "Ja" << 1 << 0 << "##########";
        // 'Leeg' has an empty English cell, yet an empty text is returned empty and does not find
        // 'Leeg'.
        QTest::newRow("empty source cell is not a text") << "" << 2 << 1 << "";
    }
    void translate()
    {
        QFETCH(QString, text);
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QString, expected);
        QCOMPARE(table.translate(text, source, target), expected);
    }

    void headerOnlyTableTranslatesNothing()
    {
        TranslationTable empty;
        empty.load(3, {});
        QCOMPARE(empty.languageCount(), 3);
        // With no rows even 1 to 1 is missing, while languageCount still reports the 3 given to
        // load.
        QCOMPARE(empty.translate(QStringLiteral("Ja"), 1, 1), TranslationTable::Missing);
        QCOMPARE(empty.translate(QString(), 1, 1), QString());
    }
};

VEK_TEST_CLASS(TranslationTableTest)
#include "TranslationTableTest.moc"
