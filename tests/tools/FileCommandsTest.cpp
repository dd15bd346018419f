#include "TestDatabase.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "ToolProcess.h"

#include <QDir>
#include <QSqlQuery>
#include <QtTest>

namespace {

QStringList entriesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    names.sort();
    return names;
}

// Overwrites page `page` (counted from 1) of the closed database file at `path` with zeros.
void spoilPage(const QString &path, int page)
{
    const int pageSize = 4096;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(qint64(page - 1) * pageSize));
    QCOMPARE(file.write(QByteArray(pageSize, '\0')), qint64(pageSize));
}

// How a database file is made unfit for the program before the check.
enum class Damage { None, MissingStatementLog, MissingTranslations, SpoiltIndexPage, NotADatabase };

} // namespace

Q_DECLARE_METATYPE(Damage)

// The database tool's commands on files alone: backup copies a file consistently, check tells whether it is fit
// for the program.
class FileCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // The program has the file open and its last save is still in the write-ahead log beside the file.
    void backupCopiesTheFileInUse()
    {
        TestDatabase db;
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('Bakkerij ''t Hoekje')"));
        const QString target = QDir(db.folder()).filePath("copy.db");
        const ToolRun run = runTool({"backup", db.path(), target});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QCOMPARE(run.output, QStringLiteral("backed up into %1\n").arg(target));

        DatabaseConnection copy;
        QVERIFY(copy.connectLocal(target));
        QCOMPARE(TestDatabase::value(copy.database(), "select Klnt_naam_org from klanten").toString(),
                 QStringLiteral("Bakkerij 't Hoekje"));
        QCOMPARE(TestDatabase::value(copy.database(), "select count(*) from app_lang"),
                 db.value("select count(*) from app_lang"));
        copy.close();

        const ToolRun check = runTool({"check", target});
        QCOMPARE(check.exitCode, 0);
        QCOMPARE(check.output, QStringLiteral("%1: in order\n").arg(target));
    }

    void backupRefusesWhatItCannotDo_data()
    {
        QTest::addColumn<QString>("source"); // in the test database's folder
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("target exists") << "test.db"
                                       << "notes.txt"
                                       << "already exists";
        QTest::newRow("no such file") << "missing.db"
                                      << "copy.db"
                                      << "missing.db is no file";
        QTest::newRow("not a database") << "notes.txt"
                                        << "copy.db"
                                        << "file is not a database";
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
        writeFile(folder.filePath("notes.txt"), QByteArray("Dit is geen database.\n").repeated(300));
        const QStringList before = entriesIn(db.folder());

        const ToolRun run = runTool({"backup", folder.filePath(source), folder.filePath(target)});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.startsWith("vek-database: "), qPrintable(run.output));
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
        QCOMPARE(run.standardOutput, QString());
        QCOMPARE(entriesIn(db.folder()), before);
        QCOMPARE(fileContent(folder.filePath("notes.txt")), QByteArray("Dit is geen database.\n").repeated(300));
    }

    void checkTellsWhatIsWrong_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QStringList>("problems"); // each found in the output; none: in order
        QTest::newRow("in order") << Damage::None << QStringList();
        QTest::newRow("no statement log")
            << Damage::MissingStatementLog << QStringList{"the table Query_log is missing"};
        QTest::newRow("no translations") << Damage::MissingTranslations << QStringList{"the table app_lang is missing"};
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
        const int indexPage =
            db.value("select rootpage from sqlite_master where name = 'klanten_projecten_project'").toInt();
        QVERIFY(indexPage > 1);
        if (damage == Damage::MissingStatementLog)
            QVERIFY(db.exec("drop table Query_log"));
        if (damage == Damage::MissingTranslations)
            QVERIFY(db.exec("drop table app_lang"));
        // Closed, the file is whole without its write-ahead log.
        db.connection().close();
        QCOMPARE(entriesIn(db.folder()), QStringList{"test.db"});
        if (damage == Damage::SpoiltIndexPage) {
            spoilPage(path, indexPage);
            problems = QStringList{problems[0].arg(indexPage)};
        }
        if (damage == Damage::NotADatabase)
            writeFile(path, QByteArray("Dit is geen database.\n").repeated(300));
        const QByteArray before = fileContent(path);

        const ToolRun run = runTool({"check", path});
        QCOMPARE(run.output, run.standardOutput);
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
        QCOMPARE(run.output, QStringLiteral("vek-database: %1 is no file\n").arg(folder.filePath("missing.db")));
        QCOMPARE(entriesIn(folder.path()), QStringList());
    }

    void malformedCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("backup without target") << QStringList{"backup", "x.db"} << "backup takes";
        QTest::newRow("backup with three files") << QStringList{"backup", "x.db", "y.db", "z.db"} << "backup takes";
        QTest::newRow("backup with an option") << QStringList{"backup", "x.db", "--demo"} << "unknown option --demo";
        QTest::newRow("check without file") << QStringList{"check"} << "check takes";
        QTest::newRow("check with two files") << QStringList{"check", "x.db", "y.db"} << "check takes";
    }
    void malformedCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const ToolRun run = runTool(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.output.contains("vek-database: " + message), qPrintable(run.output));
        QVERIFY2(run.output.contains("usage:"), qPrintable(run.output));
    }
};

VEK_TEST_CLASS(FileCommandsTest)
#include "FileCommandsTest.moc"
