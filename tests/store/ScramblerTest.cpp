/*
 * Tests of Scrambler: encode and decode turn bytes into text of a 64-character alphabet, three
 * bytes to four characters, and scramble and unscramble XOR each byte with a key stream whose
 * state changes after every byte. The Encrypt and Decrypt functions used for stored passwords are
 * held to the same alphabet and lengths, to round trips under many keys, and to never failing on
 * damaged text.
 */
#include "Scrambler.h"
#include "TestRegistry.h"

#include <QtTest>

class ScramblerTest : public QObject
{
    Q_OBJECT

private slots:
    void encodePacksLittleEndianGroups_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("one byte") << QByteArray("a") << QStringLiteral("hB");
        // A final group of one byte gives two characters and one of two bytes gives three, with no
        // padding characters.
        QTest::newRow("two bytes") << QByteArray("ab") << QStringLiteral("hJG");
        QTest::newRow("three bytes") << QByteArray("abc") << QStringLiteral("hJ2Y");
        QTest::newRow("high bytes") << QByteArray("\xff\xff\xff", 3) << QStringLiteral("////");
        // Four bytes are one full group (four characters) plus a lone byte (two characters), six
        // in all.
        QTest::newRow("zero bytes") << QByteArray("\0\0\0\0", 4) << QStringLiteral("AAAAAA");
    }
    void encodePacksLittleEndianGroups()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoded);
        QCOMPARE(Scrambler::encode(bytes), encoded);
        QCOMPARE(Scrambler::decode(encoded), bytes);
    }

    void encryptedLengthFollowsTheGroups_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::newRow("0") << QString() << 0;
        QTest::newRow("1") << QStringLiteral("x") << 2;
        QTest::newRow("2") << QStringLiteral("xy") << 3;
        QTest::newRow("3") << QStringLiteral("xyz") << 4;
        QTest::newRow("4") << QStringLiteral("wxyz") << 6;
        // Twenty one-byte characters make six full groups (24 characters) and two bytes left over
        // (3 characters), 24 + 3 = 27.
        QTest::newRow("20") << QStringLiteral("abcdefghijklmnopqrst") << 27;
    }
    void encryptedLengthFollowsTheGroups()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        // The length depends only on the text, never on the key, so every key in the list must
        // give the same size.
        for (const quint16 key : {Scrambler::UserPasswordKey, Scrambler::RememberedPasswordKey, quint16(0)})
            QCOMPARE(Encrypt(text, key).size(), length);
    }

    void scrambleFollowsTheKeyStream()
    {
        // First byte: 'a' (0x61) XOR high byte of 47306 (0xB8) = 0xD9. The state then becomes
        // ((47306 + 0xD9) * 17556 + 93102) mod 65536 = 2538 (0x09EA), so 'b' (0x62) XOR 0x09 = 0x6B.
        QCOMPARE(Scrambler::scramble("ab", 47306), QByteArray("\xd9\x6b"));
        // Unscrambling with the same key follows the same state changes and restores the original
        // bytes.
        QCOMPARE(Scrambler::unscramble("\xd9\x6b", 47306), QByteArray("ab"));
    }

    void roundTripsEveryText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("password") << QStringLiteral("geheim123");
        QTest::newRow("blanks and quotes") << QStringLiteral(" \"a'b\" ");
        QTest::newRow("non-latin") << QStringLiteral("пароль密码€");
        QTest::newRow("emoji") << QStringLiteral("🔑🔒");
        QTest::newRow("long") << QString(5000, QLatin1Char('z'));
    }
    void roundTripsEveryText()
    {
        QFETCH(QString, text);
        for (const quint16 key : {quint16(0), quint16(1), Scrambler::ExternalDatabasePasswordKey,
                                  Scrambler::RememberedPasswordKey, Scrambler::UserPasswordKey, quint16(65535)}) {
            const QString stored = Encrypt(text, key);
            // Stored text may hold only letters, digits, '+' and '/', so it never needs quoting or
            // padding.
            QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/]*$")).match(stored).hasMatch());
            QCOMPARE(Decrypt(stored, key), text);
        }
    }

    void differentKeysGiveDifferentTexts()
    {
        QVERIFY(Encrypt(QStringLiteral("welkom"), 47306) != Encrypt(QStringLiteral("welkom"), 39054));
        // Decrypting with another key must not give the text back.
        QVERIFY(Decrypt(Encrypt(QStringLiteral("welkom"), 47306), 39054) != QStringLiteral("welkom"));
    }

    void sharedBeginningGivesSharedBeginning()
    {
        const QByteArray a = Scrambler::scramble("secretA-tail", 51467);
        const QByteArray b = Scrambler::scramble("secretB-tail", 51467);
        // The six bytes before the first difference match, because each key-stream byte depends
        // only on the key and on the bytes before it.
        QCOMPARE(a.left(6), b.left(6));
        QVERIFY(a[6] != b[6]);
        QVERIFY(a.mid(7) != b.mid(7)); // the state carries the difference into every later byte
    }

    void decryptNeverFails_data()
    {
        QTest::addColumn<QString>("damaged");
        QTest::addColumn<int>("bytes");
        QTest::newRow("lone final character ignored") << QStringLiteral("hJ2Yh") << 3;
        QTest::newRow("characters outside the alphabet") << QStringLiteral("!!==") << 3;
        // A single character cannot form even a partial group, so it decodes to nothing.
        QTest::newRow("one character") << QStringLiteral("Q") << 0;
        // Three characters outside the alphabet still decode as a partial group of two bytes
        // instead of being refused.
        QTest::newRow("non-latin") << QStringLiteral("ééé") << 2;
    }
    void decryptNeverFails()
    {
        QFETCH(QString, damaged);
        QFETCH(int, bytes);
        QCOMPARE(Scrambler::decode(damaged).size(), bytes);
        // Only returning counts here; the text it returns is not checked.
        Decrypt(damaged, 47306); // must simply return some text
    }
};

VEK_TEST_CLASS(ScramblerTest)
#include "ScramblerTest.moc"
