#include "FirstStart.h"
#include "ConfigurationFile.h"
#include "DataPlaces.h"
#include "RunningProgram.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An installed program's places in a temporary folder: the program runs from the folder it was installed to, the
// user's configuration and data folders are empty.
struct InstalledProgram
{
    QTemporaryDir root;
    DataPlaces places = DataPlaces::decide(
        {root.filePath("usr-bin"), root.filePath("usr-bin"), root.filePath("config"), root.filePath("data")});

    InstalledProgram() { QDir(root.path()).mkdir("usr-bin"); }

    Configuration settings() const
    {
        Configuration configuration;
        ConfigurationFile(places.settingsFile()).load(configuration);
        return configuration;
    }
};

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QStringList questions(const FakeMessageService &messages)
{
    QStringList texts;
    for (const auto &message : messages.messages)
        if (message.first == MessageService::Kind::Question)
            texts << message.second;
    return texts;
}

// What the main window tells when the database file of the settings does not exist.
QString databaseMissing(const QString &path)
{
    return QStringLiteral("Het databasebestand %1 bestaat niet.").arg(shown(path));
}

} // namespace

class FirstStartTest : public QObject
{
    Q_OBJECT

private slots:
    // Today's fault: an installed program could save no settings, so every login failed to remember its user.
    void madeDatabaseTakesALoginThatIsSaved()
    {
        InstalledProgram installed;
        RunningProgram program;
        program.messages.answers = {true};
        FirstStart(installed.places, FirstStart::findDatabaseTool()).run();

        const QString database = installed.places.userDatabase();
        QCOMPARE(questions(program.messages).size(), 1);
        QVERIFY2(questions(program.messages).first().contains(shown(database)),
                 qPrintable(program.messages.lastText()));
        QCOMPARE(program.messages.messages.size(), 1);
        QVERIFY(QFileInfo::exists(database));
        QCOMPARE(installed.settings().Databasefile, database);

        program.startOn(installed.places.settingsFile());
        QVERIFY(program.login("beheerder", "welkom", true));
        QCOMPARE(program.messages.messages.size(), 1);
        QCOMPARE(installed.settings().LastUsername, QStringLiteral("beheerder"));
        QCOMPARE(installed.settings().LastPassword, QStringLiteral("welkom"));
        QVERIFY(!QFileInfo::exists(installed.root.filePath("usr-bin/" + ConfigurationFile::FileName)));

        // The next start finds the database and asks nothing.
        program.stop();
        FirstStart(installed.places, FirstStart::findDatabaseTool()).run();
        QCOMPARE(program.messages.messages.size(), 1);
    }

    // A program whose settings lie beside it keeps starting as it always did: nothing is asked or written.
    void portableProgramIsLeftAlone()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir("bin"));
        const DataPlaces places =
            DataPlaces::decide({root.filePath("bin"), QString(), root.filePath("config"), root.filePath("data")});
        FakeMessageService messages;
        FirstStart(places, FirstStart::findDatabaseTool()).run();
        QCOMPARE(messages.messages.size(), 0);
        QCOMPARE(QDir(root.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"bin"});
        QVERIFY(QDir(root.filePath("bin")).isEmpty());
    }

    // The settings folder's place is taken by a file: the user's database cannot be recorded, and nothing is asked.
    void unsavableSettingsAreTold()
    {
        InstalledProgram installed;
        writeFile(installed.root.filePath("config"), "not a folder");
        FakeMessageService messages;
        FirstStart(installed.places, FirstStart::findDatabaseTool()).run();
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages.first().first, MessageService::Kind::Error);
        QCOMPARE(messages.lastText(), ConfigurationFile::SaveFailedMessage);
        QVERIFY(!QFileInfo::exists(installed.places.userDatabase()));
    }

    // Refused or not made, the database is missing, and the start-up says so about the user's own database file.
    void noDatabaseMadeLeavesTheStartupProblem_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("toolFound");
        QTest::addColumn<bool>("dataFolderBlocked");
        QTest::addColumn<QString>("failure"); // a text of the message that tells why the database was not made

        QTest::newRow("refused") << false << true << false << QString();
        QTest::newRow("no database tool") << true << false << false << QStringLiteral("vek-database");
        // The data folder's place is taken by a file, so the tool cannot make the database there.
        QTest::newRow("the tool fails") << true << true << true << QStringLiteral("vek-database:");
    }

    void noDatabaseMadeLeavesTheStartupProblem()
    {
        QFETCH(bool, answer);
        QFETCH(bool, toolFound);
        QFETCH(bool, dataFolderBlocked);
        QFETCH(QString, failure);
        InstalledProgram installed;
        if (dataFolderBlocked)
            writeFile(installed.root.filePath("data"), "not a folder");
        RunningProgram program;
        program.messages.answers = {answer};
        FirstStart(installed.places, toolFound ? FirstStart::findDatabaseTool() : QString()).run();

        const QString database = installed.places.userDatabase();
        QVERIFY(!QFileInfo::exists(database));
        QCOMPARE(questions(program.messages).size(), 1);
        if (failure.isEmpty()) {
            QCOMPARE(program.messages.messages.size(), 1);
        } else {
            QCOMPARE(program.messages.messages.size(), 2);
            QCOMPARE(program.messages.messages.last().first, MessageService::Kind::Error);
            QVERIFY2(program.messages.lastText().contains(failure), qPrintable(program.messages.lastText()));
            QVERIFY(program.messages.lastText().contains(shown(database)));
        }

        program.startOn(installed.places.settingsFile(), false);
        QVERIFY2(program.messages.lastText().startsWith(databaseMissing(database)),
                 qPrintable(program.messages.lastText()));
    }

    // Only the user's own database, named by the settings or by their silence, is offered; the question is in the
    // language of the settings.
    void asksOnlyForTheUsersOwnMissingDatabase_data()
    {
        QTest::addColumn<QByteArray>("settings"); // the settings file before the start; null: none
        QTest::addColumn<bool>("databaseExists");
        QTest::addColumn<QString>("question"); // the opening of the question asked; empty: none
        QTest::addColumn<bool>("pointsAtUsersDatabase");
        QTest::addColumn<int>("language"); // the language of the settings afterwards

        QTest::newRow("no settings yet") << QByteArray() << false << QStringLiteral("Er is nog geen database.") << true
                                         << 1;
        QTest::newRow("English, no database named") << QByteArray("[Voorkeuren]\nLanguage=2\n") << false
                                                    << QStringLiteral("There is no database yet.") << true << 2;
        QTest::newRow("German, no database named") << QByteArray("[Voorkeuren]\r\nLanguage=3\r\n") << false
                                                   << QStringLiteral("Es gibt noch keine Datenbank.") << true << 3;
        QTest::newRow("the user's database exists") << QByteArray() << true << QString() << true << 1;
        QTest::newRow("another database named") << QByteArray("[Database_sqlite]\nDatabasefile=/nonexistent/other.db\n")
                                                << false << QString() << false << 1;
        QTest::newRow("the team server chosen")
            << QByteArray("[Database_mysql]\nActive=1\n") << false << QString() << false << 1;
    }

    void asksOnlyForTheUsersOwnMissingDatabase()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, databaseExists);
        QFETCH(QString, question);
        QFETCH(bool, pointsAtUsersDatabase);
        QFETCH(int, language);
        InstalledProgram installed;
        const QString settingsFile = installed.places.settingsFile();
        if (!settings.isNull()) {
            QVERIFY(QDir().mkpath(QFileInfo(settingsFile).path()));
            writeFile(settingsFile, settings);
        }
        if (databaseExists) {
            QVERIFY(QDir().mkpath(QFileInfo(installed.places.userDatabase()).path()));
            writeFile(installed.places.userDatabase(), "");
        }
        FakeMessageService messages;
        messages.defaultAnswer = false;
        FirstStart(installed.places, FirstStart::findDatabaseTool()).run();

        const QStringList asked = questions(messages);
        QCOMPARE(asked.size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty())
            QVERIFY2(asked.first().startsWith(question), qPrintable(asked.first()));
        QCOMPARE(messages.messages.size(), asked.size());
        if (pointsAtUsersDatabase) {
            QCOMPARE(installed.settings().Databasefile, installed.places.userDatabase());
            QCOMPARE(installed.settings().Language, language); // what the settings held is kept
        } else {
            QCOMPARE(fileContent(settingsFile), settings);
        }
    }
};

VEK_TEST_CLASS(FirstStartTest)
#include "FirstStartTest.moc"
