/*
 * Runs the database tool as a separate process through runTool and checks its backup, restore,
 * check and upgrade commands on real files in a TestDatabase's temporary folder. Each test first
 * prepares or damages a file, then runs one command. It then compares the exit code, the output
 * text, and the folder's entries and bytes before and after, so a refused command is shown to
 * leave everything as it was. Data-driven tests get their rows from the matching _data slot
 * through QFETCH. The exit codes checked are 0 for success, 1 for a refusal and 2 for a malformed
 * command line.
 */
#include "TestDatabase.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "ToolProcess.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

namespace {

QStringList entriesIn(const QString &folder)
{
    // Hidden entries count too, so a leftover write-ahead log or other side file shows up in a
    // listing. Sorting makes two listings compare equal whatever order the file system returns.
    QStringList names = QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    names.sort();
    return names;
}

// How a database file is made unfit for the program before the check.
enum class Damage { None, MissingStatementLog, MissingTranslations, MissingTimers, SpoiltIndexPage, NotADatabase };

} // namespace

// Lets Damage be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Damage)

// The database tool's commands on files alone: backup copies a file consistently, restore puts a backup back,
// check tells whether it is fit for the program.
class FileCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // The program has the file open and its last save is still in the write-ahead log beside the file.
    void backupCopiesTheFileInUse()
    {
        TestDatabase db;
        // The doubled quote is SQL escaping, so the copy must read back a name with a single
        // apostrophe.
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('Bakkerij ''t Hoekje')"));
        const QString target = QDir(db.folder()).filePath("copy.db");
        const ToolRun run = runTool({"backup", db.path(), target});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QCOMPARE(run.output, QStringLiteral("backed up into %1\n").arg(target));

        DatabaseConnection copy;
        QVERIFY(copy.connectLocal(target));
        QCOMPARE(TestDatabase::value(copy.database(), "select Klnt_naam_org from klanten").toString(),
                 QStringLiteral("Bakkerij 't Hoekje"));
        // Matching the app_lang row count against the source shows the copy holds that table's
        // whole content, not only the row just inserted.
        QCOMPARE(TestDatabase::value(copy.database(), "select count(*) from app_lang"),
                 db.value("select count(*) from app_lang"));
        copy.close();

        // The copy must itself pass the check, not only be readable.
        const ToolRun check = runTool({"check", target});
        QCOMPARE(check.exitCode, 0);
        QCOMPARE(check.output, QStringLiteral("%1: in order\n").arg(target));
    }

    void backupRefusesWhatItCannotDo_data()
    {
        QTest::addColumn<QString>("source"); // in the test database's folder
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        // notes.txt is written before every row runs, so here the target already exists; the
        // test's last comparison shows it is not overwritten.
        QTest::newRow("target exists") << "test.db"
                                       << "notes.txt"
                                       << "already exists";
        QTest::newRow("no such file") << "missing.db"
                                      << "copy.db"
                                      << "missing.db does not exist";
        QTest::newRow("not a database") << "notes.txt"
                                        << "copy.db"
                                        << "file is not a database";
        // The folder does not exist, so the expected text is the system's error message.
        QTest::newRow("no such folder") << "test.db"
                                        << "nowhere/copy.db"
                                        << "No such file or directory";
    }
    void backupRefusesWhatItCannotDo()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, message);
        TestDatabase db;
        const QDir folder(db.folder());
        // 300 repetitions of this 22-byte line make a 6600-byte file.
        writeFile(folder.filePath("notes.txt"), QByteArray("Dit is geen database.\n").repeated(300));
        // Taken before the run, so a refused backup is shown to leave no partial target or any
        // other new entry.
        const QStringList before = entriesIn(db.folder());

        const ToolRun run = runTool({"backup", folder.filePath(source), folder.filePath(target)});
        QCOMPARE(run.exitCode, 1);
        // Every refusal starts with the tool's name. The empty standardOutput checked below means
        // the message went to standard error only.
        QVERIFY2(run.output.startsWith("vek-database: "), qPrintable(run.output));
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
        QCOMPARE(run.standardOutput, QString());
        QCOMPARE(entriesIn(db.folder()), before);
        QCOMPARE(fileContent(folder.filePath("notes.txt")), QByteArray("Dit is geen database.\n").repeated(300));
    }

    // A damaged file is not copied as if it were a backup: the copy would push a good one out.
    void backupOfADamagedFileFails()
    {
        TestDatabase db;
        // spoilIndexPage returns the number of the page it spoilt; the check test names that page
        // in its report.
        QVERIFY(db.spoilIndexPage() > 1);
        const QByteArray before = fileContent(db.path());
        const QString target = QDir(db.folder()).filePath("copy.db");

        const ToolRun run = runTool({"backup", db.path(), target});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.startsWith(QStringLiteral("vek-database: %1 is damaged (").arg(db.path())),
                 qPrintable(run.output));
        // The refusal names the restore command as the way back.
        QVERIFY2(run.output.contains("vek-database restore BACKUP"), qPrintable(run.output));
        // Only test.db is left: no copy.db was made.
        QCOMPARE(entriesIn(db.folder()), QStringList{"test.db"});
        QCOMPARE(fileContent(db.path()), before);
    }

    // The replaced file is kept beside the restored one, with its write-ahead log, so nothing it held is lost.
    void restorePutsABackupBack()
    {
        TestDatabase db;
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('In de reservekopie')"));
        const QString backup = QDir(db.folder()).filePath("backup.db");
        // The backup is taken before the insert of 'Daarna', so after the restore only the first
        // name may remain.
        QCOMPARE(runTool({"backup", db.path(), backup}).exitCode, 0);
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('Daarna')"));
        QVERIFY(db.spoilIndexPage() > 1);
        // A made-up log stands in for one left by a crash; restore must move it aside together
        // with the replaced file.
        writeFile(db.path() + "-wal", "a log left by a crash");
        const QByteArray damaged = fileContent(db.path());

        const ToolRun run = runTool({"restore", backup, db.path()});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        const QStringList entries = entriesIn(db.folder());
        // The four entries are backup.db, the set-aside file, its log, and the restored test.db.
        // Sorting puts the set-aside file second, because '-' sorts before '.' in "test-" against
        // "test.", and a name sorts before the same name with "-wal" added.
        QCOMPARE(entries.size(), 4);
        const QString aside = entries.value(1);
        // The set-aside name is the stem, "-replaced-", eight digits, a dash, six digits, and
        // ".db".
        QVERIFY2(QRegularExpression("^test-replaced-\\d{8}-\\d{6}\\.db$").match(aside).hasMatch(), qPrintable(aside));
        QCOMPARE(entries, (QStringList{"backup.db", aside, aside + "-wal", "test.db"}));
        QCOMPARE(run.output, QStringLiteral("restored %1 as %2\nthe file it replaced is kept as %3\n")
                                 .arg(backup, db.path(), QDir(db.folder()).filePath(aside)));
        QCOMPARE(fileContent(QDir(db.folder()).filePath(aside)), damaged);
        QCOMPARE(fileContent(QDir(db.folder()).filePath(aside + "-wal")), QByteArray("a log left by a crash"));
        QCOMPARE(runTool({"check", db.path()}).exitCode, 0);
        DatabaseConnection restored;
        QVERIFY(restored.connectLocal(db.path()));
        // group_concat over every row yielding only the backup's name shows the later row 'Daarna'
        // is gone.
        QCOMPARE(TestDatabase::value(restored.database(), "select group_concat(Klnt_naam_org) from klanten").toString(),
                 QStringLiteral("In de reservekopie"));
    }

    void restoreRefusesWhatItCannotDo_data()
    {
        QTest::addColumn<QString>("backup"); // in the test database's folder
        QTest::addColumn<QString>("message");
        // The reason after the colon varies, so only this part is checked.
        QTest::newRow("damaged backup") << "damaged.db"
                                        << "damaged.db is not in order and is not restored: ";
        QTest::newRow("not a database") << "notes.txt"
                                        << "notes.txt is not in order and is not restored: file is not a database";
        QTest::newRow("no such backup") << "missing.db"
                                        << "missing.db does not exist";
        QTest::newRow("the file itself") << "test.db"
                                         << "test.db is the backup itself";
    }
    void restoreRefusesWhatItCannotDo()
    {
        QFETCH(QString, backup);
        QFETCH(QString, message);
        TestDatabase db;
        const QDir folder(db.folder());
        {
            TestDatabase damaged;
            QVERIFY(damaged.spoilIndexPage() > 1);
            QVERIFY(QFile::copy(damaged.path(), folder.filePath("damaged.db")));
        }
        writeFile(folder.filePath("notes.txt"), "Dit is geen database.\n");
        // Closed before the snapshot, so the byte comparison covers the whole file.
        db.connection().close();
        const QStringList before = entriesIn(db.folder());
        const QByteArray content = fileContent(db.path());

        const ToolRun run = runTool({"restore", folder.filePath(backup), db.path()});
        QCOMPARE(run.exitCode, 1);
        // The message's first word is the file name, joined to the folder to give the full path
        // expected after the prefix; the rest may appear anywhere. For example, "missing.db does
        // not exist" expects "vek-database: <folder>/missing.db" and "does not exist".
        QVERIFY2(run.output.startsWith("vek-database: " + folder.filePath(message.section(' ', 0, 0))),
                 qPrintable(run.output));
        QVERIFY2(run.output.contains(message.section(' ', 1)), qPrintable(run.output));
        QCOMPARE(entriesIn(db.folder()), before);
        QCOMPARE(fileContent(db.path()), content);
    }

    void checkTellsWhatIsWrong_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QStringList>("problems"); // each found in the output; none: in order
        QTest::newRow("in order") << Damage::None << QStringList();
        QTest::newRow("no statement log")
            << Damage::MissingStatementLog << QStringList{"the table Query_log is missing"};
        QTest::newRow("no translations") << Damage::MissingTranslations << QStringList{"the table app_lang is missing"};
        QTest::newRow("made before the timers")
            << Damage::MissingTimers << QStringList{"the table lopende_timers is missing"};
        // %1 is filled in with the real page number once the page has been spoilt.
        QTest::newRow("spoilt index page") << Damage::SpoiltIndexPage << QStringList{"Page %1"};
        QTest::newRow("not a database") << Damage::NotADatabase << QStringList{"file is not a database"};
    }
    void checkTellsWhatIsWrong()
    {
        QFETCH(Damage, damage);
        QFETCH(QStringList, problems);
        TestDatabase db;
        const QString path = db.path();
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('Garage Noord')"));
        if (damage == Damage::MissingStatementLog)
            QVERIFY(db.exec("drop table Query_log"));
        if (damage == Damage::MissingTranslations)
            QVERIFY(db.exec("drop table app_lang"));
        if (damage == Damage::MissingTimers)
            QVERIFY(db.exec("drop table lopende_timers"));
        if (damage == Damage::SpoiltIndexPage) {
            const int indexPage = db.spoilIndexPage();
            QVERIFY(indexPage > 1);
            // If spoilIndexPage returns 3, the problem looked for becomes "Page 3".
            problems = QStringList{problems[0].arg(indexPage)};
        }
        // Closed, the file is whole without its write-ahead log.
        db.connection().close();
        // After closing, no side file remains, so the check sees a single file and can be shown to
        // create none.
        QCOMPARE(entriesIn(db.folder()), QStringList{"test.db"});
        if (damage == Damage::NotADatabase)
            writeFile(path, QByteArray("Dit is geen database.\n").repeated(300));
        const QByteArray before = fileContent(path);

        const ToolRun run = runTool({"check", path});
        // The check writes its report, problems included, to standard output only.
        QCOMPARE(run.output, run.standardOutput);
        // Any expected problem means exit code 1.
        QCOMPARE(run.exitCode, problems.isEmpty() ? 0 : 1);
        if (problems.isEmpty())
            QCOMPARE(run.output, path + ": in order\n");
        else
            QVERIFY2(run.output.startsWith(path + ": not in order\n"), qPrintable(run.output));
        for (const QString &problem : std::as_const(problems))
            QVERIFY2(run.output.contains(problem), qPrintable(run.output));
        // The check only reads.
        QCOMPARE(fileContent(path), before);
        QCOMPARE(entriesIn(db.folder()), QStringList{"test.db"});
    }

    void checkOfAMissingFile()
    {
        QTemporaryDir folder;
        const ToolRun run = runTool({"check", folder.filePath("missing.db")});
        QCOMPARE(run.exitCode, 1);
        // A missing file is a refusal with the tool's prefix, not a "not in order" report.
        QCOMPARE(run.output, QStringLiteral("vek-database: %1 does not exist\n").arg(folder.filePath("missing.db")));
        // The check does not create the file it was asked about.
        QCOMPARE(entriesIn(folder.path()), QStringList());
    }

    // A file made before the running timers gets their table, its rows untouched; a current file stays as it is.
    void upgradeAddsOnlyTheMissingTables()
    {
        TestDatabase db;
        const QString path = db.path();
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('Garage Noord')"));
        // Dropping the timers' table makes the file look like one made before the running timers.
        QVERIFY(db.exec("drop table lopende_timers"));
        db.connection().close();

        const ToolRun added = runTool({"upgrade", path});
        QCOMPARE(added.exitCode, 0);
        QCOMPARE(added.output, path + ": added the tables lopende_timers\n");
        const ToolRun check = runTool({"check", path});
        QCOMPARE(check.output, path + ": in order\n");
        {
            DatabaseConnection upgraded;
            QVERIFY(upgraded.connectLocal(path));
            QCOMPARE(TestDatabase::value(upgraded.database(), "select Klnt_naam_org from klanten").toString(),
                     QStringLiteral("Garage Noord"));
            // The first value is the person's key; the second insert reuses key 1 with another
            // date.
            QVERIFY(TestDatabase::exec(upgraded.database(), "insert into lopende_timers values (1, '06-03-2024', "
                                                            "'09:00', 1, 1, 1, '')"));
            // One timer a person.
            QVERIFY(!TestDatabase::exec(upgraded.database(), "insert into lopende_timers values (1, '07-03-2024', "
                                                             "'09:00', 1, 1, 1, '')"));
            upgraded.close();
        }

        // The bytes are taken before the second upgrade; identical bytes afterwards show an
        // up-to-date file is not written.
        const QByteArray before = fileContent(path);
        const ToolRun again = runTool({"upgrade", path});
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.output, path + ": up to date, nothing changed\n");
        QCOMPARE(fileContent(path), before);
    }

    void upgradeRefusesWhatIsNoDatabaseOfTheProgram()
    {
        TestDatabase db;
        // Without app_lang the file does not count as the program's, so upgrade refuses instead of
        // adding tables.
        QVERIFY(db.exec("drop table app_lang"));
        db.connection().close();
        const QByteArray before = fileContent(db.path());
        const ToolRun run = runTool({"upgrade", db.path()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains("is no database of the program"), qPrintable(run.output));
        QCOMPARE(fileContent(db.path()), before);
        // A missing file is refused too, and no file is created for it.
        const ToolRun missing = runTool({"upgrade", QDir(db.folder()).filePath("missing.db")});
        QCOMPARE(missing.exitCode, 1);
        QCOMPARE(entriesIn(db.folder()), QStringList{"test.db"});
    }

    void malformedCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("backup without target") << QStringList{"backup", "x.db"} << "backup takes";
        QTest::newRow("backup with three files") << QStringList{"backup", "x.db", "y.db", "z.db"} << "backup takes";
        QTest::newRow("backup with an option") << QStringList{"backup", "x.db", "--demo"} << "unknown option --demo";
        QTest::newRow("restore without file") << QStringList{"restore", "x.db"} << "restore takes";
        QTest::newRow("check without file") << QStringList{"check"} << "check takes";
        QTest::newRow("check with two files") << QStringList{"check", "x.db", "y.db"} << "check takes";
        QTest::newRow("upgrade without file") << QStringList{"upgrade"} << "upgrade takes";
        QTest::newRow("upgrade with an option") << QStringList{"upgrade", "--demo"} << "upgrade takes";
    }
    void malformedCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const ToolRun run = runTool(arguments);
        // Code 2 tells a malformed command line apart from a refusal, which gives 1.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.output.contains("vek-database: " + message), qPrintable(run.output));
        // Every malformed command line also prints the usage text.
        QVERIFY2(run.output.contains("usage:"), qPrintable(run.output));
    }
};

VEK_TEST_CLASS(FileCommandsTest)
#include "FileCommandsTest.moc"
