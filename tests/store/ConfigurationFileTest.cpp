/*
 * Tests ConfigurationFile, which loads a Configuration from an ini-style file and saves it back.
 * Tests write raw bytes with writeFile and read them with fileContent. This checks both the values
 * that come through load and the exact text that save produces. Cases cover defaults for absent,
 * unreadable or bad input, case and line-ending tolerance, keeping unknown lines, round trips of
 * awkward values, and a save that must not damage the old file when the folder refuses new files.
 * compareAll and ReadOnlyFolder are the shared helpers.
 */
#include "ConfigurationFile.h"
#include "SampleConfiguration.h"
#include "Scrambler.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

// Makes a folder read-only for the test's duration, also for root (who ignores permission bits).
class ReadOnlyFolder
{
public:
    // The owner keeps read and execute, so the folder stays listable and its files readable, but
    // nothing can be created, renamed or removed in it. Root ignores these bits, so for root
    // chattr +i is also tried, and its success is remembered.
    explicit ReadOnlyFolder(QString path) : m_path(std::move(path))
    {
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (geteuid() == 0)
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
    }
    // The immutable flag is lifted first, because while it is set the permissions cannot be
    // changed. Restoring write permission lets QTemporaryDir remove the folder afterwards.
    ~ReadOnlyFolder()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // False only for root when chattr failed, e.g. on a file system without immutable flags; the
    // test then skips.
    bool effective() const { return geteuid() != 0 || m_immutable; }

private:
    QString m_path;
    bool m_immutable = false;
};

// Compares the twelve listed fields one by one, so a failure names the field that differs.
void compareAll(const Configuration &a, const Configuration &b)
{
    QCOMPARE(a.ExternalDatabase, b.ExternalDatabase);
    QCOMPARE(a.Databasefile, b.Databasefile);
    QCOMPARE(a.Backups, b.Backups);
    QCOMPARE(a.Hostname, b.Hostname);
    QCOMPARE(a.Catalog, b.Catalog);
    QCOMPARE(a.Username, b.Username);
    QCOMPARE(a.Password, b.Password);
    QCOMPARE(a.SslCa, b.SslCa);
    QCOMPARE(a.LastUsername, b.LastUsername);
    QCOMPARE(a.LastPassword, b.LastPassword);
    QCOMPARE(a.Language, b.Language);
    QCOMPARE(a.Rememberpassword, b.Rememberpassword);
}

} // namespace

class ConfigurationFileTest : public QObject
{
    Q_OBJECT

    QString iniPath(const QTemporaryDir &dir) const { return dir.filePath(ConfigurationFile::FileName); }

private slots:
    // An absent file is not an error: load succeeds, keeps the defaults and creates no file.
    void absentFileGivesDefaults()
    {
        QTemporaryDir dir;
        Configuration c;
        QVERIFY(ConfigurationFile(iniPath(dir)).load(c));
        compareAll(c, Configuration());
        QCOMPARE(c.Databasefile, QStringLiteral("C:\\VEK Rozuvadovazivad\\Database\\VEK Rozuvadovazivad.db"));
        QCOMPARE(c.Language, 1);
        QVERIFY(!c.Rememberpassword);
        QVERIFY(!QFile::exists(iniPath(dir)));
    }

    void savedFileReadsBackTheSameValues()
    {
        QTemporaryDir dir;
        const ConfigurationFile file(iniPath(dir));
        QVERIFY(file.save(sampleConfiguration()));
        Configuration read;
        QVERIFY(file.load(read));
        compareAll(read, sampleConfiguration());

        const QByteArray text = fileContent(iniPath(dir));
        // Passwords are stored only in the form Encrypt gives the plain text with the number
        // shown, never as plain text.
        QVERIFY(text.contains("Password=" + Encrypt(QStringLiteral("s3cret"), 51467).toUtf8()));
        QVERIFY(text.contains("LastPassword=" + Encrypt(QStringLiteral("welkom"), 39054).toUtf8()));
        QVERIFY(text.contains("Rememberpassword=1"));
        // Sections are written in the order Database_sqlite, Database_mysql, Voorkeuren.
        QVERIFY(text.indexOf("[Database_sqlite]") < text.indexOf("[Database_mysql]"));
        QVERIFY(text.indexOf("[Database_mysql]") < text.indexOf("[Voorkeuren]"));
    }

    // Files of earlier versions have no choice of store and stay on the local file.
    void theChoiceOfStore_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("external");
        // The Active key of Database_mysql decides the store. A missing key or a value that is not
        // a number reads as the local file, while section and key names match whatever their case
        // and with blanks around the equals sign.
        QTest::newRow("absent") << QByteArray("[Database_mysql]\nHostname=db\n") << false;
        QTest::newRow("local") << QByteArray("[Database_mysql]\nActive=0\n") << false;
        QTest::newRow("external") << QByteArray("[database_mysql]\nactive = 1\n") << true;
        QTest::newRow("not a number") << QByteArray("[Database_mysql]\nActive=ja\n") << false;
    }
    void theChoiceOfStore()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, external);
        QTemporaryDir dir;
        writeFile(iniPath(dir), content);
        Configuration c;
        QVERIFY(ConfigurationFile(iniPath(dir)).load(c));
        QCOMPARE(c.ExternalDatabase, external);

        // Flipping the value and saving proves both values are written, including over the
        // lower-case line of the external row.
        c.ExternalDatabase = !external;
        QVERIFY(ConfigurationFile(iniPath(dir)).save(c));
        Configuration read;
        QVERIFY(ConfigurationFile(iniPath(dir)).load(read));
        QCOMPARE(read.ExternalDatabase, !external);
    }

    // An empty remembered password is written as an empty value, not scrambled, and the flag as 0.
    void emptyRememberedPasswordStaysEmpty()
    {
        QTemporaryDir dir;
        Configuration c = sampleConfiguration();
        c.LastPassword.clear();
        c.Rememberpassword = false;
        QVERIFY(ConfigurationFile(iniPath(dir)).save(c));
        const QByteArray text = fileContent(iniPath(dir));
        QVERIFY(text.contains("LastPassword=\n"));
        QVERIFY(text.contains("Rememberpassword=0"));
    }

    // Both rows must read as sampleConfiguration. The first row has CR LF ends, upper and mixed
    // case and blanks around values. The second has a comment line, an unknown key, sections in
    // another order and Rememberpassword=2.
    void readsWhatWindowsProgramsWrite_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray password = Encrypt(QStringLiteral("s3cret"), 51467).toUtf8();
        const QByteArray lastPassword = Encrypt(QStringLiteral("welkom"), 39054).toUtf8();
        QTest::newRow("CR LF, other case, spaces around =")
            << QByteArray("[DATABASE_SQLITE]\r\nDATABASEFILE = /data/uren.db\r\nbackups = 4\r\n\r\n"
                          "[database_mysql]\r\n"
                          "hostname=db.example.org\r\n catalog =uren\r\nUserName= vek\r\nPASSWORD = " +
                          password + "\r\n[voorkeuren]\r\nlastusername=Anna\r\nLastPassword=" + lastPassword +
                          "\r\nlanguage = 3\r\nrememberPassword=1\r\n");
        QTest::newRow("comments and unknown keys")
            << QByteArray("; written by hand\n[Voorkeuren]\nWindowState=2\nLanguage=3\nRememberpassword=2\n"
                          "LastUsername=Anna\nLastPassword=" +
                          lastPassword +
                          "\n[Database_sqlite]\nDatabasefile=/data/uren.db\nBackups=4\n"
                          "[Database_mysql]\nHostname=db.example.org\n"
                          "Catalog=uren\nUsername=vek\nPassword=" +
                          password + "\n");
    }
    void readsWhatWindowsProgramsWrite()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        writeFile(iniPath(dir), content);
        Configuration c;
        QVERIFY(ConfigurationFile(iniPath(dir)).load(c));
        compareAll(c, sampleConfiguration());
    }

    // Saving over an existing file keeps an unknown section with its lines and replaces a known
    // key whatever its case. New lines take the file's CR LF: once every CR LF is removed, no bare
    // LF may remain.
    void saveKeepsOtherLinesAndLineEnds()
    {
        QTemporaryDir dir;
        writeFile(iniPath(dir), "[Extra]\r\nKeep=this\r\n[voorkeuren]\r\nlanguage=2\r\n");
        QVERIFY(ConfigurationFile(iniPath(dir)).save(sampleConfiguration()));
        const QByteArray text = fileContent(iniPath(dir));
        QVERIFY(text.contains("[Extra]\r\nKeep=this\r\n"));
        QVERIFY(!text.contains("language=2"));
        QVERIFY(!QByteArray(text).replace("\r\n", "").contains(QByteArrayView("\n")));
        Configuration c;
        QVERIFY(ConfigurationFile(iniPath(dir)).load(c));
        compareAll(c, sampleConfiguration());
    }

    // Language falls back to 1 and Rememberpassword to false for non-numbers, an empty or binary
    // file, a key before any section, and a header without its closing bracket, whose keys then
    // belong to no section. A 2 reads as true.
    void badValuesFallBackToDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("remember");
        QTest::newRow("not a number") << QByteArray("[Voorkeuren]\nLanguage=twee\nRememberpassword=ja\n") << 1 << false;
        QTest::newRow("hand-edited 2 is true")
            << QByteArray("[Voorkeuren]\nLanguage=2\nRememberpassword=2\n") << 2 << true;
        QTest::newRow("empty file") << QByteArray() << 1 << false;
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe[\x01=\x02\n\x80\x81", 10) << 1 << false;
        QTest::newRow("key without section") << QByteArray("Language=3\n") << 1 << false;
        QTest::newRow("section never closed") << QByteArray("[Voorkeuren\nLanguage=3\n") << 1 << false;
    }
    void badValuesFallBackToDefaults()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, language);
        QFETCH(bool, remember);
        QTemporaryDir dir;
        writeFile(iniPath(dir), content);
        Configuration c;
        QVERIFY(ConfigurationFile(iniPath(dir)).load(c));
        QCOMPARE(c.Language, language);
        QCOMPARE(c.Rememberpassword, remember);
        // Databasefile keeps its default in every row as well.
        QCOMPARE(c.Databasefile, Configuration().Databasefile);
    }

    // The number of backups kept: a value that makes no sense keeps the default, and saving keeps the value read.
    void theNumberOfBackups_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("backups");
        // The count is 10 when absent, negative, not a number, empty or in the wrong section; 0 is
        // a valid count.
        QTest::newRow("absent") << QByteArray("[Database_sqlite]\nDatabasefile=/data/uren.db\n") << 10;
        QTest::newRow("three") << QByteArray("[Database_sqlite]\nBackups=3\n") << 3;
        QTest::newRow("none") << QByteArray("[database_sqlite]\r\nbackups = 0\r\n") << 0;
        QTest::newRow("negative") << QByteArray("[Database_sqlite]\nBackups=-1\n") << 10;
        QTest::newRow("not a number") << QByteArray("[Database_sqlite]\nBackups=tien\n") << 10;
        QTest::newRow("empty") << QByteArray("[Database_sqlite]\nBackups=\n") << 10;
        QTest::newRow("other section") << QByteArray("[Voorkeuren]\nBackups=3\n") << 10;
    }
    void theNumberOfBackups()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, backups);
        QTemporaryDir dir;
        writeFile(iniPath(dir), content);
        Configuration c;
        QVERIFY(ConfigurationFile(iniPath(dir)).load(c));
        QCOMPARE(c.Backups, backups);

        // Another field is changed before saving, so the check shows the save writes the count as
        // read, the default 10 included.
        c.Language = 2;
        QVERIFY(ConfigurationFile(iniPath(dir)).save(c));
        Configuration read;
        QVERIFY(ConfigurationFile(iniPath(dir)).load(read));
        QCOMPARE(read.Backups, backups);
        QCOMPARE(read.Language, 2);
    }

    // A folder at the file's path makes reading fail. load reports false and leaves the compared
    // fields at their defaults.
    void unreadableFileReportsFailureAndKeepsDefaults()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(ConfigurationFile::FileName)); // a folder where the file should be
        Configuration c;
        QVERIFY(!ConfigurationFile(iniPath(dir)).load(c));
        compareAll(c, Configuration());
    }

    void valuesWithBlanksAndQuotesSurvive_data()
    {
        // Each value could be trimmed, split at = or ;, taken for a section or mangled as
        // non-Latin text by a plain ini reader; it must come back unchanged in three fields.
        QTest::addColumn<QString>("value");
        QTest::newRow("leading and trailing blanks") << QStringLiteral("  /data/my db.db  ");
        QTest::newRow("quoted") << QStringLiteral("\"quoted\"");
        QTest::newRow("equals and semicolon") << QStringLiteral("a=b;c");
        QTest::newRow("brackets") << QStringLiteral("[Voorkeuren]");
        QTest::newRow("non-latin") << QStringLiteral("/данные/時間.db");
    }
    void valuesWithBlanksAndQuotesSurvive()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        Configuration c = sampleConfiguration();
        c.Databasefile = value;
        c.Hostname = value;
        c.LastUsername = value;
        QVERIFY(ConfigurationFile(iniPath(dir)).save(c));
        Configuration read;
        QVERIFY(ConfigurationFile(iniPath(dir)).load(read));
        compareAll(read, c);
    }

    // With the folder closed to new files, save must fail, leave the old file byte for byte and
    // leave no other file beside it.
    void readOnlyFolderLeavesTheOldFileWhole()
    {
        QTemporaryDir dir;
        const ConfigurationFile file(iniPath(dir));
        QVERIFY(file.save(sampleConfiguration()));
        const QByteArray before = fileContent(iniPath(dir));
        Configuration changed = sampleConfiguration();
        changed.Databasefile = QStringLiteral("/elsewhere.db");
        {
            ReadOnlyFolder readOnly(dir.path());
            // QSKIP leaves the inner scope normally, so the destructor still restores the folder.
            if (!readOnly.effective())
                QSKIP("this file system cannot make a folder read-only for root");
            QVERIFY(!file.save(changed));
        }
        QCOMPARE(fileContent(iniPath(dir)), before);
        // Counts hidden files too, so a leftover temporary copy would be seen.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

VEK_TEST_CLASS(ConfigurationFileTest)
#include "ConfigurationFileTest.moc"
