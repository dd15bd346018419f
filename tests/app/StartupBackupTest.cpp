#include "BackupFolder.h"
#include "Clock.h"
#include "MariaDbTestServer.h"
#include "PersonAtTheBox.h"
#include "ReadOnlyPath.h"
#include "RunningProgram.h"
#include "Screenshots.h"
#include "ServerDatabase.h"
#include "SqlValues.h"
#include "TFormMain.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "ToolProcess.h"

#include <QApplication>
#include <QDir>
#include <QMap>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace {

const QDateTime Moment(QDate(2025, 3, 14), QTime(8, 15, 0));

// The clock fixed at Moment for the object's lifetime.
struct FixedClock
{
    FixedClock() { Clock::setFixed(Moment); }
    ~FixedClock() { Clock::useSystem(); }
};

QString backupFolderOf(const RunningProgram &program)
{
    return QDir(program.db.folder()).filePath(BackupFolder::FolderName);
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The statements in the statement log of the database file at `path`, read without writing to the file.
QStringList loggedStatements(const QString &path)
{
    const QString name = QStringLiteral("statement-log-reader");
    QStringList statements;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        file.setDatabaseName(path);
        file.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(file);
        if (!file.open() || !query.exec(QStringLiteral("select QryLog_sql from Query_log")))
            statements << QStringLiteral("cannot read ") + path;
        while (query.next())
            statements << query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(name);
    return statements;
}

// Ten backups made before, the oldest first, and a file of the user's in the same folder.
const QStringList OlderBackups{"test-20250301-080000.db", "test-20250302-080000.db", "test-20250303-080000.db",
                               "test-20250304-080000.db", "test-20250305-080000.db", "test-20250306-080000.db",
                               "test-20250307-080000.db", "test-20250308-080000.db", "test-20250309-080000.db",
                               "test-20250310-080000.db"};
const QString UsersOwnFile = QStringLiteral("test-copy-before-upgrade.db");

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// A file the settings may point at that is not this program's database.
enum class ForeignFile { OtherProgramsDatabase, Text, Empty };

// Every file of `folder` with its content.
QMap<QString, QByteArray> folderContent(const QString &folder)
{
    QMap<QString, QByteArray> content;
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        content.insert(name, fileContent(QDir(folder).filePath(name)));
    return content;
}

} // namespace

Q_DECLARE_METATYPE(ForeignFile)

class StartupBackupTest : public QObject
{
    Q_OBJECT

private slots:
    // The copy is made before the start-up empties the statement log: it still holds the previous run's log.
    void theStartBacksUpTheFileBeforeItWrites()
    {
        const FixedClock clock;
        RunningProgram program;
        const QStringList previousRun{"select 'vorige keer 1'", "select 'vorige keer 2'"};
        for (const QString &statement : previousRun)
            QVERIFY(program.db.exec("insert into Query_log values ('13-03-2025', '17:00:00', " +
                                    SqlValues::QuotedText(statement) + ")"));
        program.start();
        QVERIFY(program.child("TFormAanmelden"));
        const QStringList logged = loggedStatements(program.db.path());
        QVERIFY2(!logged.contains(previousRun[0]), qPrintable(logged.join('\n')));

        // The copy is made meanwhile, of the file as the start found it.
        QTRY_COMPARE(filesIn(backupFolderOf(program)), QStringList{"test-20250314-081500.db"});
        QCOMPARE(program.messages.messages.size(), 0);
        const QString backup = QDir(backupFolderOf(program)).filePath("test-20250314-081500.db");
        QCOMPARE(loggedStatements(backup), previousRun);

        // A second start in the same second makes a second backup beside the first.
        program.stop();
        program.start();
        QTRY_COMPARE(filesIn(backupFolderOf(program)),
                     (QStringList{"test-20250314-081500-2.db", "test-20250314-081500.db"}));
    }

    // The settings say how many backups are kept; the user's own files in the folder stay.
    void theStartKeepsTheNewestBackups_data()
    {
        QTest::addColumn<QByteArray>("setting"); // the line in [Database_sqlite], if any
        QTest::addColumn<QStringList>("backups");
        const QString made = QStringLiteral("test-20250314-081500.db");
        QTest::newRow("not set") << QByteArray() << OlderBackups.mid(1) + QStringList{made};
        QTest::newRow("three") << QByteArray("Backups=3\n") << OlderBackups.mid(8) + QStringList{made};
        QTest::newRow("none") << QByteArray("Backups=0\n") << OlderBackups;
    }
    void theStartKeepsTheNewestBackups()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QStringList, backups);
        const FixedClock clock;
        RunningProgram program;
        QVERIFY(QDir().mkdir(backupFolderOf(program)));
        for (const QString &name : OlderBackups + QStringList{UsersOwnFile})
            writeFile(QDir(backupFolderOf(program)).filePath(name), name.toUtf8());
        const QString settings = QDir(program.db.folder()).filePath("settings.ini");
        writeFile(settings, "[Database_sqlite]\nDatabasefile=" + program.db.path().toUtf8() + "\n" + setting);

        program.startOn(settings);
        QVERIFY(program.child("TFormAanmelden"));
        QTRY_COMPARE(filesIn(backupFolderOf(program)), sorted(backups + QStringList{UsersOwnFile}));
        QCOMPARE(program.messages.messages.size(), 0);
        QCOMPARE(fileContent(QDir(backupFolderOf(program)).filePath(UsersOwnFile)), UsersOwnFile.toUtf8());
    }

    // A backup that cannot be made is told once, in the user's language, and the program starts all the same.
    void aFailedBackupIsToldOnceAndTheStartGoesOn()
    {
        RunningProgram program;
        program.configuration.Language = 2;
        QVERIFY(QDir().mkdir(backupFolderOf(program)));
        const ReadOnlyPath readOnly(backupFolderOf(program));
        if (!readOnly.blocksNewWriters())
            QSKIP("this file system cannot make a folder read-only for root");

        program.start();
        QVERIFY(program.child("TFormAanmelden"));
        QTRY_COMPARE(program.messages.messages.size(), 1);
        QCOMPARE(program.messages.messages[0].first, MessageService::Kind::Error);
        const QString text = program.messages.messages[0].second;
        const QRegularExpression told(
            QStringLiteral("^The database backup could not be made in %1: .+$")
                .arg(QRegularExpression::escape(QDir::toNativeSeparators(backupFolderOf(program)))));
        QVERIFY2(told.match(text).hasMatch(), qPrintable(text));

        QVERIFY(program.login("beheerder", "welkom"));
        QCOMPARE(program.messages.messages.size(), 1);
        QCOMPARE(filesIn(backupFolderOf(program)), QStringList());
    }

    // The same with the real message box, read for a while as a person does while the start goes on behind it.
    void aFailedBackupIsShownInARealBox()
    {
        RunningProgram program;
        program.configuration.Language = 3;
        QVERIFY(QDir().mkdir(backupFolderOf(program)));
        const ReadOnlyPath readOnly(backupFolderOf(program));
        if (!readOnly.blocksNewWriters())
            QSKIP("this file system cannot make a folder read-only for root");
        PersonAtTheBox person(600);
        QTimer pictureTaker;
        connect(&pictureTaker, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                pictureTaker.stop();
                Screenshots::saveWithBox(&program.main(), box, QStringLiteral("backup-failed-german"));
            }
        });
        pictureTaker.start(50);

        program.start();
        QVERIFY(program.child("TFormAanmelden"));
        QTRY_COMPARE(person.texts.size(), 1);
        QVERIFY2(person.texts[0].startsWith(QStringLiteral("Die Sicherungskopie der Datenbank konnte nicht in ")),
                 qPrintable(person.texts[0]));
        QVERIFY(program.login("beheerder", "welkom"));
        QCOMPARE(person.texts.size(), 1);
    }

    // Pointed at a file that is not its database, the program refuses it and leaves it and its folder exactly as
    // they were: no journal switched, no backup folder made.
    void aForeignFileIsLeftExactlyAsItWas_data()
    {
        QTest::addColumn<ForeignFile>("file");
        QTest::newRow("another program's database") << ForeignFile::OtherProgramsDatabase;
        QTest::newRow("a text file") << ForeignFile::Text;
        QTest::newRow("an empty file") << ForeignFile::Empty;
    }
    void aForeignFileIsLeftExactlyAsItWas()
    {
        QFETCH(ForeignFile, file);
        QTemporaryDir folder;
        const QString path = folder.filePath("adressen.sqlite");
        switch (file) {
        case ForeignFile::OtherProgramsDatabase: {
            const QString name = QStringLiteral("other-program");
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                other.setDatabaseName(path);
                QVERIFY(other.open());
                QVERIFY(QSqlQuery(other).exec("create table adressen (naam text, plaats text)"));
                QVERIFY(QSqlQuery(other).exec("insert into adressen values ('Jansen', 'Utrecht')"));
            }
            QSqlDatabase::removeDatabase(name);
            break;
        }
        case ForeignFile::Text:
            writeFile(path, "naam;plaats\nJansen;Utrecht\n");
            break;
        case ForeignFile::Empty:
            writeFile(path, QByteArray());
            break;
        }
        const QMap<QString, QByteArray> before = folderContent(folder.path());
        RunningProgram program;
        program.configuration.Databasefile = path;

        program.start(false);
        QTRY_COMPARE(program.messages.messages.size(), 1);
        QCOMPARE(program.messages.messages[0].first, MessageService::Kind::Error);
        program.stop();
        QCOMPARE(folderContent(folder.path()), before);
    }

    // A damaged database still starts, so that what it holds can be read; no copy of it pushes a good backup
    // out, and the person is told which backup to put back, and how.
    void aDamagedDatabaseIsToldWithItsNewestGoodBackup()
    {
        const FixedClock clock;
        RunningProgram program;
        program.configuration.Language = 2;
        const QDir folder(backupFolderOf(program));
        QVERIFY(folder.mkpath("."));
        QVERIFY(program.db.copyTo(folder.filePath("test-20250312-080000.db")));
        QVERIFY(program.db.copyTo(folder.filePath("test-20250313-080000.db")));
        QVERIFY(program.db.spoilIndexPage() > 1);
        const QStringList backups = filesIn(folder.path());

        for (int start = 0; start < 2; ++start) {
            program.start();
            QTRY_COMPARE(program.messages.messages.size(), 1);
            const QString newest = QDir::toNativeSeparators(folder.filePath("test-20250313-080000.db"));
            QCOMPARE(program.messages.messages[0].second,
                     QStringLiteral("The database %1 is damaged. No new backup was made of it; the existing ones "
                                    "were kept. The newest good backup is %2. Close the program and put it back "
                                    "with: vek-database restore \"%2\" \"%1\"")
                         .arg(QDir::toNativeSeparators(program.db.path()), newest));
            QVERIFY(program.login("beheerder", "welkom"));
            QCOMPARE(program.messages.messages.size(), 1);
            program.stop();
            program.messages.messages.clear();
            QCOMPARE(filesIn(folder.path()), backups);
        }
    }

    // The data of a team live on the server: a start on it makes no backup of the local file of the settings.
    void aStartOnTheServerMakesNoBackup()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        ServerDatabase database(server);
        const ToolRun made = runTool({"create", database.address(), "--shared-account"}, database.toolEnvironment());
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        RunningProgram program;
        program.configuration.ExternalDatabase = true;
        program.configuration.Hostname = server.host + ':' + server.port;
        program.configuration.Catalog = database.name();
        program.configuration.Username = server.user;
        program.configuration.Password = server.password;

        program.start();
        QVERIFY(program.child("TFormAanmelden"));
        QVERIFY(program.main().connection().isServer());
        QCOMPARE(program.messages.messages.size(), 0);
        QVERIFY(!QFileInfo::exists(backupFolderOf(program)));
    }
};

VEK_TEST_CLASS(StartupBackupTest)
#include "StartupBackupTest.moc"
