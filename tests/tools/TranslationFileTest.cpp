/*
 * Checks that TranslationFile::parse reads a tab-separated table, whose first line names the
 * languages and whose later lines give one text per language, and that it refuses malformed input.
 * Each refusal case passes the bytes to parse and checks only that the error message contains a
 * key phrase, so the wording around that phrase may change.
 */
#include "TestRegistry.h"
#include "TranslationFile.h"

#include <QtTest>

class TranslationFileTest : public QObject
{
    Q_OBJECT

private slots:
    void readsRowsAndEscapes()
    {
        TranslationFile file;
        QString error;
        // The input mixes CRLF and LF line ends and ends in a blank line, yet rows counts 2. So
        // the header is not a row and the trailing empty line is dropped. Backslash-n, backslash-t
        // and a doubled backslash become a newline, a tab and a single backslash.
        QVERIFY(TranslationFile::parse("Nederlands\tEnglish\r\nJa\tYes\r\nRegel\\neen\\ttwee\\\\\tLine\\none\n\n",
                                       file, error));
        QCOMPARE(file.languages, (QStringList{QStringLiteral("Nederlands"), QStringLiteral("English")}));
        QCOMPARE(file.rows.size(), 2);
        QCOMPARE(file.rows[1][0], QStringLiteral("Regel\neen\ttwee\\"));
        QCOMPARE(file.rows[1][1], QStringLiteral("Line\none"));
    }

    void refusesDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fault");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("empty");
        QTest::newRow("missing cell") << QByteArray("NL\tEN\nJa\n") << QStringLiteral("line 2 has 1 cells");
        QTest::newRow("extra cell") << QByteArray("NL\tEN\nJa\tYes\tJa\n") << QStringLiteral("line 2 has 3 cells");
        QTest::newRow("empty cell") << QByteArray("NL\tEN\nJa\t\n") << QStringLiteral("empty cell");
        // Two rows with the same first cell are refused, even though their second cells differ.
        QTest::newRow("duplicate") << QByteArray("NL\tEN\nJa\tYes\nJa\tYeah\n") << QStringLiteral("repeats");
        // Eleven names on the header line go past the limit, so the file fails even with no data
        // rows.
        QTest::newRow("eleven languages") << QByteArray("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\n")
                                          << QStringLiteral("at most 10");
    }
    void refusesDamagedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fault);
        TranslationFile file;
        QString error;
        QVERIFY(!TranslationFile::parse(content, file, error));
        QVERIFY2(error.contains(fault), qPrintable(error));
    }
};

VEK_TEST_CLASS(TranslationFileTest)
#include "TranslationFileTest.moc"
