/*
 * Checks what a new database holds and how the database tool treats its command line. Databases
 * are made in three ways: TestDatabase with DatabaseOptions for empty, demo or generated contents,
 * DatabaseBuilder::create directly, or the tool as a child process through runTool. Each is then
 * inspected with plain SQL. The helpers in the anonymous namespace give the column list of a
 * table, the number of entries that break the link tables, whether both date columns agree, and
 * what a folder holds, so failed runs can be shown to leave nothing behind.
 */
#include "DatabaseBuilder.h"
#include "DateTexts.h"
#include "Scrambler.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "ToolProcess.h"
#include "TranslationFile.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

QStringList columnsOf(QSqlDatabase db, const QString &table)
{
    QStringList names;
    QSqlQuery query(db);
    query.exec(QStringLiteral("pragma table_info(%1)").arg(table));
    while (query.next())
        names << query.value(1).toString();
    return names;
}

// Entries whose customer, project or activity is not linked to their user, customer or project.
int entriesOutsideTheLinks(TestDatabase &db)
{
    // An entry counts once if any one of its three links is missing: user to customer, customer to
    // project, or project to activity. Zero means every entry could have been entered through the
    // linked choices.
    return db
        .value("select count(*) from urenregistratie u where not exists (select 1 from gebruikers_klanten "
               "where GebrKlnt_fk_gebruiker = u.Uren_fk_gebruiker and GebrKlnt_fk_klant = u.Uren_fk_klant) "
               "or not exists (select 1 from klanten_projecten where KlntProj_fk_klant = u.Uren_fk_klant "
               "and KlntProj_fk_project = u.Uren_fk_project) or not exists (select 1 from "
               "projecten_activiteiten where ProjAct_fk_project = u.Uren_fk_project and "
               "ProjAct_fk_activiteit = u.Uren_fk_activiteit)")
        .toInt();
}

// Each entry's Uren_datum_mysql must equal SortableDate of its Uren_datum. The function returns
// false at the first mismatch, and true for a table with no entries.
bool everyDayIsStoredTwice(TestDatabase &db)
{
    QSqlQuery query(db.connection().database());
    query.exec(QStringLiteral("select Uren_datum, Uren_datum_mysql from urenregistratie"));
    while (query.next())
        if (query.value(1).toString() != DateTexts::SortableDate(query.value(0).toString()))
            return false;
    return true;
}

QStringList entriesIn(const QString &folder)
{
    // Hidden entries are included so a dot-file left beside the database counts too. Excluding .
    // and .. makes an untouched folder give an empty list.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

} // namespace

class DatabaseBuilderTest : public QObject
{
    Q_OBJECT

private slots:
    // One row per table, with its columns in the exact order they are declared, since the
    // comparison is on the whole ordered list.
    void everyTableAndColumnIsThere_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("gebruikers") << "gebruikers"
                                    << QStringList{"Gebr_seqnr", "Gebr_naam", "Gebr_wachtwoord", "Gebr_appbeh",
                                                   "Gebr_hoofdgebr"};
        QTest::newRow("klanten") << "klanten" << QStringList{"Klnt_seqnr", "Klnt_naam_org"};
        QTest::newRow("projecten") << "projecten" << QStringList{"Proj_seqnr", "Proj_naam", "Proj_actief"};
        QTest::newRow("activiteiten") << "activiteiten"
                                      << QStringList{"Act_seqnr",      "Act_omschrijving", "Act_code",
                                                     "Act_tarief_ink", "Act_meetellen",    "Act_tarief_verk"};
        QTest::newRow("urenregistratie") << "urenregistratie"
                                         << QStringList{"Uren_seqnr",      "Uren_fk_gebruiker",  "Uren_datum",
                                                        "Uren_tijd_van",   "Uren_tijd_tot",      "Uren_fk_klant",
                                                        "Uren_fk_project", "Uren_fk_activiteit", "Uren_opmerkingen",
                                                        "Uren_datum_mysql"};
        QTest::newRow("gebruikers_klanten")
            << "gebruikers_klanten" << QStringList{"GebrKlnt_fk_gebruiker", "GebrKlnt_fk_klant"};
        QTest::newRow("klanten_projecten")
            << "klanten_projecten" << QStringList{"KlntProj_fk_klant", "KlntProj_fk_project"};
        QTest::newRow("projecten_activiteiten")
            << "projecten_activiteiten" << QStringList{"ProjAct_fk_project", "ProjAct_fk_activiteit"};
        QTest::newRow("Query_log") << "Query_log" << QStringList{"QryLog_datum", "QryLog_tijd", "QryLog_sql"};
        QTest::newRow("app_lang") << "app_lang" << QStringList{"SeqNr", "Lang1", "Lang2", "Lang3"};
    }
    void everyTableAndColumnIsThere()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        TestDatabase db;
        QCOMPARE(columnsOf(db.connection().database(), table), columns);
    }

    // Runs the tool's create command with an initial manager, then reads the file back. The stored
    // password must equal Encrypt of the plain password under the key given here, not the plain
    // text. Both flag columns must be 1, there must be exactly one user, and there must be no
    // entries.
    void commandLineMakesTheFirstApplicationManager()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.db"));
        const ToolRun run = runTool({QStringLiteral("create"), path, QStringLiteral("--admin"),
                                     QStringLiteral("Marije"), QStringLiteral("geheim")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        // Only the database file itself may be left in the folder, with no side file beside it.
        QCOMPARE(entriesIn(dir.path()), QStringList{QStringLiteral("x.db")});

        DatabaseConnection connection;
        QVERIFY(connection.connectLocal(path));
        QSqlQuery query(connection.database());
        QVERIFY(query.exec(
            QStringLiteral("select Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr from gebruikers")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("Marije"));
        QCOMPARE(query.value(1).toString(), Encrypt(QStringLiteral("geheim"), 47306));
        QCOMPARE(query.value(2).toInt(), 1);
        QCOMPARE(query.value(3).toInt(), 1);
        QVERIFY(!query.next());
        QVERIFY(query.exec(QStringLiteral("select count(*) from urenregistratie")) && query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }

    // The first app_lang row by SeqNr holds the language names, starting with Nederlands. Every
    // later row must match the parsed translation file in order, with no extra rows at the end.
    void everyProgramTextIsInTheTranslationTable()
    {
        QFile source(QStringLiteral(VEK_SOURCE_DIR "/db/translations.tsv"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        TranslationFile expected;
        QString error;
        QVERIFY2(TranslationFile::parse(source.readAll(), expected, error), qPrintable(error));

        TestDatabase db;
        QSqlQuery query(db.connection().database());
        QVERIFY(query.exec(QStringLiteral("select Lang1, Lang2, Lang3 from app_lang order by SeqNr")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("Nederlands"));
        QCOMPARE((QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()}),
                 expected.languages);
        for (const QStringList &row : expected.rows) {
            QVERIFY(query.next());
            QCOMPARE((QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()}),
                     row);
        }
        QVERIFY(!query.next());
    }

    // A new database is an ordinary file: it gets the permissions of the umask, as any new file does.
    void aNewDatabaseGetsTheUsualPermissions_data()
    {
        QTest::addColumn<int>("umask");
        QTest::newRow("umask 022") << 022;
        QTest::newRow("umask 002") << 002;
        QTest::newRow("umask 077") << 077;
    }
    // UmaskScope holds the given umask for the scope. The expected mode is 0666 with the umask
    // bits cleared: 022 gives 0644, 002 gives 0664, 077 gives 0600.
    void aNewDatabaseGetsTheUsualPermissions()
    {
        QFETCH(int, umask);
        const UmaskScope scope(umask);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.db"));
        QString error;
        QVERIFY2(DatabaseBuilder::create(path, DatabaseOptions(), error), qPrintable(error));
        QCOMPARE(fileMode(path), 0666 & ~umask);
        QCOMPARE(entriesIn(dir.path()), QStringList{QStringLiteral("x.db")});
    }

    // A file that already exists must keep its bytes and stay the only entry, and the tool reports
    // it with exit code 1.
    void refusesToOverwrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.db"));
        writeFile(path, "precious");
        const ToolRun run = runTool({QStringLiteral("create"), path});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(QStringLiteral("already exists")), qPrintable(run.output));
        QCOMPARE(fileContent(path), QByteArray("precious"));
        QCOMPARE(entriesIn(dir.path()).size(), 1);
    }

    void errorsGiveNonZeroExitAndLeaveNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no arguments") << QStringList{} << 2 << "usage";
        QTest::newRow("unknown command") << QStringList{"drop", "@/x.db"} << 2 << "usage";
        QTest::newRow("no file") << QStringList{"create"} << 2 << "usage";
        QTest::newRow("incomplete --admin") << QStringList{"create", "@/x.db", "--admin", "Piet"} << 2 << "--admin";
        QTest::newRow("unknown option") << QStringList{"create", "@/x.db", "--force"} << 2 << "--force";
        QTest::newRow("missing folder") << QStringList{"create", "@/no/such/x.db"} << 1 << "does not exist";
        QTest::newRow("empty name") << QStringList{"create", "@/x.db", "--admin", " ", "pw"} << 1 << "needs a name";
        QTest::newRow("name too long") << QStringList{"create", "@/x.db", "--admin", QString(21, 'n'), "pw"} << 1
                                       << "longer than 20";
        QTest::newRow("incomplete --generate")
            << QStringList{"create", "@/x.db", "--generate", "5"} << 2 << "--generate";
        QTest::newRow("negative --generate")
            << QStringList{"create", "@/x.db", "--generate", "-1", "10"} << 2 << "--generate";
        QTest::newRow("entries without users")
            << QStringList{"create", "@/x.db", "--generate", "0", "10"} << 1 << "at least one user";
        QTest::newRow("demo and generated")
            << QStringList{"create", "@/x.db", "--demo", "--generate", "2", "10"} << 1 << "cannot be combined";
        // The users window could change neither of two users that share a name or a password.
        QTest::newRow("manager named as a demo user")
            << QStringList{"create", "@/x.db", "--demo", "--admin", "Anna de Vries", "pw"} << 1 << "same name";
        QTest::newRow("manager with a demo user's password")
            << QStringList{"create", "@/x.db", "--demo", "--admin", "Piet", "anna"} << 1 << "same password";
        QTest::newRow("manager with a generated user's password")
            << QStringList{"create", "@/x.db", "--generate", "3", "0", "--admin", "Piet", "welkom0002"} << 1
            << "same password";
        QTest::newRow("password too long")
            << QStringList{"create", "@/x.db", "--admin", "Piet", QString(21, 'p')} << 1 << "longer than 20";
        QTest::newRow("shared account on a file")
            << QStringList{"create", "@/x.db", "--shared-account"} << 2 << "is for a database on a server";
    }
    void errorsGiveNonZeroExitAndLeaveNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // Only the '@' is replaced, so arguments without one, such as option names, reach the tool
        // unchanged.
        for (QString &argument : arguments)
            argument.replace(QLatin1Char('@'), dir.path());
        const ToolRun run = runTool(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
        // An empty folder after every failure shows that no partial database is left behind.
        QVERIFY(entriesIn(dir.path()).isEmpty());
    }

    // Keys 1 and 2 are handed out, 2 is deleted, and the next insert must get 3, not 2 again.
    void deletedKeysAreNeverHandedOutAgain()
    {
        TestDatabase db;
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('a'), ('b')"));
        QVERIFY(db.exec("delete from klanten where Klnt_seqnr = 2"));
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('c')"));
        QCOMPARE(db.value(QStringLiteral("select max(Klnt_seqnr) m1 from klanten")).toInt(), 3);
    }

    void demoDataIsConsistent()
    {
        DatabaseOptions options;
        options.demo = true;
        TestDatabase db(options);
        // The demo has exactly one main user who is not a manager, and exactly one manager who is
        // not a main user. Ordinary users, inactive projects, activities not counted, and more
        // than 50 entries are then each required at least once.
        QCOMPARE(db.value("select count(*) from gebruikers where Gebr_hoofdgebr = 1 and Gebr_appbeh = 0").toInt(), 1);
        QCOMPARE(db.value("select count(*) from gebruikers where Gebr_appbeh = 1 and Gebr_hoofdgebr = 0").toInt(), 1);
        QVERIFY(db.value("select count(*) from gebruikers where Gebr_appbeh = 0 and Gebr_hoofdgebr = 0").toInt() >= 2);
        QVERIFY(db.value("select count(*) from projecten where Proj_actief = 0").toInt() >= 1);
        QVERIFY(db.value("select count(*) from activiteiten where Act_meetellen = 0").toInt() >= 1);
        QVERIFY(db.count(QStringLiteral("urenregistratie")) > 50);

        // Every entry follows the links of its user and names an active project, and stores its day twice.
        QCOMPARE(entriesOutsideTheLinks(db), 0);
        QCOMPARE(db.value("select count(*) from urenregistratie where Uren_fk_project in (select Proj_seqnr from "
                          "projecten where Proj_actief = 0)")
                     .toInt(),
                 0);
        QVERIFY(everyDayIsStoredTwice(db));
        // The entries reach into the current week, so the program shows data at once.
        QVERIFY(db.value("select max(Uren_datum_mysql) from urenregistratie").toString() >=
                DateTexts::SortableDate(DateTexts::DateToText(DateTexts::CurrentWeekMonday().date().addDays(-3))));
    }

    void generatedDataFollowsTheLinksAndRepeatsForASeed()
    {
        const auto generate = [](quint32 seed) {
            DatabaseOptions options;
            // The fields are users, entries and seed, as the error rows show: 12 users and 500
            // entries.
            options.generated = {12, 500, seed};
            return std::make_unique<TestDatabase>(options);
        };
        const auto contents = [](TestDatabase &db) {
            return db
                .value("select group_concat(Uren_fk_gebruiker || Uren_datum || Uren_tijd_van || Uren_fk_klant || "
                       "Uren_fk_project || Uren_fk_activiteit || Uren_opmerkingen, '|') from urenregistratie")
                .toString();
        };
        const auto first = generate(7);
        // The 12 generated users plus one more make 13 rows.
        QCOMPARE(first->count(QStringLiteral("gebruikers")), 13);
        QCOMPARE(first->count(QStringLiteral("urenregistratie")), 500);
        QCOMPARE(entriesOutsideTheLinks(*first), 0);
        QVERIFY(everyDayIsStoredTwice(*first));
        // At least one entry must use an activity that is not counted, so reports meet that case.
        QVERIFY(first
                    ->value("select count(*) from urenregistratie u join activiteiten a on "
                            "a.Act_seqnr = u.Uren_fk_activiteit where a.Act_meetellen = 0")
                    .toInt() > 0);
        // No weekend days; every generated user logs in with a password of their own.
        QCOMPARE(first
                     ->value("select count(*) from urenregistratie where strftime('%w', substr(Uren_datum_mysql, 1, "
                             "4) || '-' || substr(Uren_datum_mysql, 5, 2) || '-' || substr(Uren_datum_mysql, 7, 2)) "
                             "in ('0', '6')")
                     .toInt(),
                 0);
        QCOMPARE(first->value("select count(distinct Gebr_wachtwoord) from gebruikers").toInt(), 13);
        QCOMPARE(first->value("select Gebr_wachtwoord from gebruikers where Gebr_naam = 'Gebruiker 0012'").toString(),
                 Encrypt(QStringLiteral("welkom0012"), Scrambler::UserPasswordKey));

        // The same seed must give the same entries, field for field; another seed must give
        // different ones.
        QCOMPARE(contents(*generate(7)), contents(*first));
        QVERIFY(contents(*generate(8)) != contents(*first));
    }
};

VEK_TEST_CLASS(DatabaseBuilderTest)
#include "DatabaseBuilderTest.moc"
