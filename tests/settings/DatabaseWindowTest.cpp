/*
 * Tests the program's database settings window, TFormDatabase, through its controls. It covers the
 * values shown in three languages, the file chooser, the connection test against local files and
 * against the MariaDB test server, saving, cancelling, and what a chosen server does at the next
 * start. Each test starts a RunningProgram as manager and opens the window with openThrough(). It
 * then checks the program's messages, its open Qt connections, its in-memory configuration and the
 * settings file. The test probes must leave the list of connections exactly as it was before the
 * click.
 */
#include "ConfigurationFile.h"
#include "DatabaseConnection.h"
#include "MariaDbTestServer.h"
#include "Scrambler.h"
#include "Screenshots.h"
#include "ServerDatabase.h"
#include "SettingsFixture.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "ToolProcess.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// The program's exact messages. The tests compare them whole, and localTest expects the first two
// joined by a newline when both probes fail.
const QString localFailed = QStringLiteral("Kan geen verbinding maken met de lokale database.");
const QString externalFailed = QStringLiteral("Kan geen verbinding maken met de externe database.");
const QString allConnected = QStringLiteral("Alle database verbindingen zijn OK.");

// Puts a file into the database field the only way a user can: through the file chooser.
void chooseFile(RunningProgram &program, QWidget *window, const QString &path)
{
    // The message service hands this path back as the chooser's answer. An empty path acts as a
    // cancelled chooser and leaves the field as it was.
    program.messages.chosenFile = path;
    // SpeedButton1 opens the file chooser.
    click(window, "SpeedButton1");
}

QStringList openConnections()
{
    // Sorted, so two snapshots compare equal whatever order Qt lists the names in.
    QStringList names = QSqlDatabase::connectionNames();
    names.sort();
    return names;
}

} // namespace

class DatabaseWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // One row per language number, 1 to 3; each row saves its own screenshot, named after its tag.
    void showsTheConfiguredValues_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Nederlands") << 1;
        QTest::newRow("English") << 2;
        QTest::newRow("Deutsch") << 3;
    }
    void showsTheConfiguredValues()
    {
        QFETCH(int, language);
        RunningProgram program;
        program.configuration.Hostname = "db.example.org";
        program.configuration.Catalog = "uren";
        program.configuration.Username = "planner";
        // The # and the double quote must reach the password field unchanged.
        program.configuration.Password = "ge#heim\"";
        startAsManager(program, language);
        QWidget *window = openThrough(program, "Database", "TFormDatabase");
        QVERIFY(window);
        // Edit5 to Edit9 hold the file, host, catalog, user and password, in that order.
        QCOMPARE(control<QLineEdit>(window, "Edit5")->text(), program.db.path());
        QCOMPARE(control<QLineEdit>(window, "Edit6")->text(), QStringLiteral("db.example.org"));
        QCOMPARE(control<QLineEdit>(window, "Edit7")->text(), QStringLiteral("uren"));
        QCOMPARE(control<QLineEdit>(window, "Edit8")->text(), QStringLiteral("planner"));
        QCOMPARE(control<QLineEdit>(window, "Edit9")->text(), QStringLiteral("ge#heim\""));
        QVERIFY(control<QLineEdit>(window, "Edit5")->isReadOnly());
        QCOMPARE(control<QLineEdit>(window, "Edit9")->echoMode(), QLineEdit::Password);
        QVERIFY(control<QRadioButton>(window, "RadioButton1")->isChecked()); // a file of before: the local one
        Screenshots::save(window->parentWidget(),
                          QStringLiteral("database-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    void fileChooser_data()
    {
        QTest::addColumn<QString>("chosen");
        // A path with a space in it must reach the field whole.
        QTest::newRow("a file is picked") << "/srv/uren/VEK Rozuvadovazivad.db";
        QTest::newRow("cancelled") << "";
    }
    void fileChooser()
    {
        QFETCH(QString, chosen);
        RunningProgram program;
        startAsManager(program);
        QWidget *window = openThrough(program, "Database", "TFormDatabase");
        chooseFile(program, window, chosen);
        // Exactly one request, with the SQLite filter, is made whether a file is picked or not.
        QCOMPARE(program.messages.fileRequests.size(), 1);
        QCOMPARE(program.messages.fileRequests[0].second, QStringLiteral("SQLite Database (*.db)"));
        QCOMPARE(control<QLineEdit>(window, "Edit5")->text(), chosen.isEmpty() ? program.db.path() : chosen);
        // Choosing a file changes only the field; the configuration keeps the program's database
        // until the window is saved.
        QCOMPARE(program.main().configuration().Databasefile, program.db.path());
    }

    // The external server address stays empty and no server listens on this computer's socket, so the
    // external test fails and the message tells whether the local test failed too.
    void localTest_data()
    {
        QTest::addColumn<QString>("file");       // in a temporary folder; empty: the program's own database
        QTest::addColumn<QByteArray>("content"); // written to the file unless null
        QTest::addColumn<QString>("sql");        // makes the file a database holding this table
        QTest::addColumn<bool>("reachable");
        // Only the program's own file passes the local probe. The missing file, the text file, the
        // empty file and the SQLite file without gebruikers all fail it.
        QTest::newRow("program's database") << "" << QByteArray() << "" << true;
        QTest::newRow("missing file") << "missing.db" << QByteArray() << "" << false;
        QTest::newRow("not a database") << "notes.db" << QByteArray("just some text\n") << "" << false;
        QTest::newRow("empty file") << "empty.db" << QByteArray("") << "" << false;
        QTest::newRow("database without gebruikers")
            << "other.db" << QByteArray() << "create table klanten(k)" << false;
    }
    void localTest()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, sql);
        QFETCH(bool, reachable);
        QTemporaryDir folder;
        const QString otherPath = folder.filePath(file);
        // Null content writes no file, which keeps missing.db missing.
        if (!content.isNull())
            writeFile(otherPath, content);
        if (!sql.isEmpty()) {
            // The file is created empty before connectLocal() opens it and the table goes in.
            QVERIFY(QFile(otherPath).open(QIODevice::WriteOnly));
            DatabaseConnection other;
            QVERIFY(other.connectLocal(otherPath));
            QVERIFY(other.database().exec(sql).lastError().type() == QSqlError::NoError);
        }
        RunningProgram program;
        startAsManager(program);
        const QString path = file.isEmpty() ? program.db.path() : otherPath;
        QWidget *window = openThrough(program, "Database", "TFormDatabase");
        chooseFile(program, window, path);
        // Snapshots are taken after choosing the file and before the click: the connection names,
        // the Query_log row count and the settings file must all be unchanged afterwards.
        const QStringList connectionsBefore = openConnections();
        const int logRows = program.db.count("Query_log");
        const QByteArray settings = fileContent(program.configurationPath());
        // Clears what the chooser left, so only the click's message and beep are counted.
        program.messages.reset();

        click(window, "BitBtn3");
        QCOMPARE(program.messages.messages.size(), 1);
        QCOMPARE(program.messages.messages[0].first, MessageService::Kind::Error);
        // The external probe always fails here. A reachable file gives only the external message;
        // an unreachable one gives both, with the local message first.
        QCOMPARE(program.messages.lastText(), reachable ? externalFailed : localFailed + "\n" + externalFailed);
        QCOMPARE(program.messages.beeps, 1);
        // The test connections are gone again, the probes are not logged, nothing is stored or created.
        QCOMPARE(openConnections(), connectionsBefore);
        QCOMPARE(program.db.count("Query_log"), logRows);
        QCOMPARE(fileContent(program.configurationPath()), settings);
        // Probing must not create the missing file, and every other file is still there.
        QCOMPARE(QFile::exists(path), file != "missing.db");
        // The window stays open after a failed test.
        QVERIFY(program.child("TFormDatabase"));
    }

    void externalTest_data()
    {
        // The rows are built even when the environment is empty; externalTest then fails or skips
        // each row through VEK_REQUIRE_MARIADB.
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("reachable") << server.host << server.database << server.user << server.password << true;
        QTest::newRow("reachable at host:port")
            << server.host + ":" + server.port << server.database << server.user << server.password << true;
        // Nothing listens on port 1. A port that is not a number must fail too, and not fall back
        // to the default port.
        QTest::newRow("wrong port") << server.host + ":1" << server.database << server.user << server.password << false;
        QTest::newRow("port not a number")
            << server.host + ":uren" << server.database << server.user << server.password << false;
        QTest::newRow("wrong password") << server.host << server.database << server.user << server.password + "x"
                                        << false;
        QTest::newRow("unknown user") << server.host << server.database << "niemand" << server.password << false;
        QTest::newRow("no such database") << server.host << "bestaat_niet" << server.user << server.password << false;
        QTest::newRow("database without gebruikers")
            << server.host << server.emptyDatabase << server.user << server.password << false;
        QTest::newRow("no database name") << server.host << "" << server.user << server.password << false;
        // An empty host means this computer's socket, which the test server's client defaults
        // point at a file that does not exist.
        QTest::newRow("empty host, no server here") << "" << server.database << server.user << server.password << false;
        // Secure team mode: a person's own account logs in, so the server's answer is all there is to test.
        QTest::newRow("no user: the server answers") << server.host << server.database << ""
                                                     << "" << true;
        QTest::newRow("no user, wrong port") << server.host + ":1" << server.database << ""
                                             << "" << false;
    }
    void externalTest()
    {
        QFETCH(QString, host);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, reachable);
        // Checked after QFETCH, so each row fails or skips on its own when the server is not
        // described.
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        RunningProgram program;
        startAsManager(program);
        QWidget *window = openThrough(program, "Database", "TFormDatabase");
        typeInto(window, "Edit6", host);
        typeInto(window, "Edit7", database);
        typeInto(window, "Edit8", user);
        typeInto(window, "Edit9", password);
        const QStringList connectionsBefore = openConnections();
        program.messages.reset();

        click(window, "BitBtn3");
        QCOMPARE(program.messages.messages.size(), 1);
        // A pass is one information message with the all-connected text. A failure is one error
        // with only the external message, since the local file is the program's own.
        QCOMPARE(program.messages.messages[0].first,
                 reachable ? MessageService::Kind::Information : MessageService::Kind::Error);
        QCOMPARE(program.messages.lastText(), reachable ? allConnected : externalFailed);
        QCOMPARE(program.messages.beeps, 1);
        QCOMPARE(openConnections(), connectionsBefore);
        // Testing stores nothing: the values tested are the fields'.
        QCOMPARE(program.main().configuration().Hostname, QString());
        QCOMPARE(program.main().configuration().Password, QString());
    }

    void saveTakesEffectAtTheNextStart()
    {
        // A second database file that is chosen and saved in the window, and used only after a
        // restart.
        TestDatabase next;
        RunningProgram program;
        startAsManager(program);
        QWidget *window = openThrough(program, "Database", "TFormDatabase");
        chooseFile(program, window, next.path());
        typeInto(window, "Edit6", "db.example.org");
        typeInto(window, "Edit7", "uren");
        typeInto(window, "Edit8", "planner");
        typeInto(window, "Edit9", "ge#heim");
        // BitBtn1 saves the settings and closes the window.
        click(window, "BitBtn1");
        QVERIFY(!program.child("TFormDatabase"));

        const Configuration &inMemory = program.main().configuration();
        QCOMPARE(inMemory.Databasefile, next.path());
        QCOMPARE(inMemory.Password, QStringLiteral("ge#heim"));
        Configuration saved;
        QVERIFY(ConfigurationFile(program.configurationPath()).load(saved));
        QCOMPARE(saved.Databasefile, next.path());
        QCOMPARE(saved.Hostname, QStringLiteral("db.example.org"));
        QCOMPARE(saved.Catalog, QStringLiteral("uren"));
        QCOMPARE(saved.Username, QStringLiteral("planner"));
        QCOMPARE(saved.Password, QStringLiteral("ge#heim"));
        const QByteArray written = fileContent(program.configurationPath());
        // The file holds the password only in its Encrypt form under the external database key,
        // never as plain text.
        QVERIFY(written.contains("Password=" + Encrypt("ge#heim", Scrambler::ExternalDatabasePasswordKey).toUtf8()));
        QVERIFY(!written.contains("ge#heim"));

        // The database in use stays the one opened at the start.
        const QString current = DatabaseConnection::openExistingUri(program.db.path());
        // Compared in the form openExistingUri() gives for a path, which is how the connection
        // names its database.
        QCOMPARE(program.main().connection().database().databaseName(), current);
        program.stop();
        // The configuration read back from the file, not the one in memory, decides the next
        // start.
        program.configuration = saved;
        program.start();
        QCOMPARE(program.main().connection().database().databaseName(),
                 DatabaseConnection::openExistingUri(next.path()));
    }

    // The team's server chosen in the window: from the next start on the program works on it, logs in and logs
    // its statements there.
    void choosingTheServerTakesEffectAtTheNextStart()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        RunningProgram program;
        // Declared after the program, so it is destroyed first and its database is dropped while
        // the program still exists.
        ServerDatabase database(server);
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("uren.db"));
        // The tool copies from a file, so the program's test data reach the server database
        // through a temporary copy.
        QVERIFY(program.db.copyTo(copy));
        const ToolRun made = runTool({QStringLiteral("copy"), copy, database.address()}, database.toolEnvironment());
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));

        startAsManager(program);
        QVERIFY(chooseServerAndRestart(program, server, database.name()));
        QVERIFY(program.main().connection().isServer());
        // The same manager login must work on the server copy, with no message shown.
        QVERIFY(program.login(QStringLiteral("beheerder"), QStringLiteral("welkom")));
        QCOMPARE(program.messages.messages.size(), 0);
        QSqlQuery log(database.connection());
        // The login left statements in the server's Query_log, which is read here through the
        // test's own connection.
        QVERIFY(log.exec(QStringLiteral("select count(*) from Query_log")) && log.next());
        QVERIFY(log.value(0).toInt() > 0);

        // And back: the local file again at the start after that.
        QWidget *window = openThrough(program, "Database", "TFormDatabase");
        // After a start on the server, the window shows the server option as chosen.
        QVERIFY(control<QRadioButton>(window, "RadioButton2")->isChecked());
        control<QRadioButton>(window, "RadioButton1")->click();
        click(window, "BitBtn1");
        Configuration saved;
        QVERIFY(ConfigurationFile(program.configurationPath()).load(saved));
        program.stop();
        // Again the saved file decides the restart, and this time it must be local.
        program.configuration = saved;
        program.start();
        QVERIFY(!program.main().connection().isServer());
        QVERIFY(program.login(QStringLiteral("beheerder"), QStringLiteral("welkom")));
    }

    // An unreachable server at the start stops the start-up with a message that says where to change it.
    void anUnreachableServerStopsTheStartUp()
    {
        RunningProgram program;
        program.configuration.ExternalDatabase = true;
        // Nothing listens on port 1, so the connection at start-up fails.
        program.configuration.Hostname = QStringLiteral("127.0.0.1:1");
        program.configuration.Catalog = QStringLiteral("uren");
        program.configuration.Username = QStringLiteral("uren"); // the team's one account: connected at the start
        program.start(false);
        // The message may come after start() returns, so the test waits for it.
        QTRY_VERIFY(!program.messages.messages.isEmpty());
        QVERIFY(program.messages.lastText().startsWith(
            QStringLiteral("Kan geen verbinding maken met de externe database.\n\nControleer de gegevens")));
        QVERIFY(program.messages.lastText().contains(program.configurationPath()));
        // The start-up stops before TFormAanmelden is shown.
        QVERIFY(!program.child("TFormAanmelden"));
    }

    void cancelKeepsTheSettings()
    {
        TestDatabase other;
        RunningProgram program;
        program.configuration.Hostname = "db.example.org";
        startAsManager(program);
        // Snapshot taken after the start, so any write caused by cancelling would show.
        const QByteArray settings = fileContent(program.configurationPath());
        QWidget *window = openThrough(program, "Database", "TFormDatabase");
        chooseFile(program, window, other.path());
        typeInto(window, "Edit6", "elders.example.org");
        // BitBtn2 cancels. The chosen file and the typed host are both dropped, in memory and on
        // disk.
        click(window, "BitBtn2");
        QVERIFY(!program.child("TFormDatabase"));
        QCOMPARE(program.main().configuration().Databasefile, program.db.path());
        QCOMPARE(program.main().configuration().Hostname, QStringLiteral("db.example.org"));
        QCOMPARE(fileContent(program.configurationPath()), settings);
    }
};

VEK_TEST_CLASS(DatabaseWindowTest)
#include "DatabaseWindowTest.moc"
