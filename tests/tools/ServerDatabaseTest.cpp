#include "ServerDatabase.h"
#include "HostileInputs.h"
#include "MariaDbTestServer.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "ToolProcess.h"

#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <algorithm>

namespace {

bool isServer(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QMYSQL");
}

QStringList programTables(const QSqlDatabase &db)
{
    QStringList tables = db.tables();
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [](const QString &table) { return table.startsWith(QLatin1String("sqlite_")); }),
                 tables.end());
    tables.sort();
    return tables;
}

// Every index but the primary keys, one line each: "name on table (column, column)".
QStringList indexesOf(const QSqlDatabase &db)
{
    QStringList indexes;
    QSqlQuery query(db);
    if (isServer(db)) {
        query.exec(QStringLiteral("select index_name, table_name, group_concat(column_name order by seq_in_index "
                                  "separator ', ') from information_schema.statistics where table_schema = "
                                  "database() and index_name <> 'PRIMARY' group by index_name, table_name"));
        while (query.next())
            indexes << QStringLiteral("%1 on %2 (%3)")
                           .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString());
    } else {
        query.exec(QStringLiteral("select name, tbl_name from sqlite_master where type = 'index' and sql is not null"));
        while (query.next()) {
            QStringList columns;
            QSqlQuery info(db);
            info.exec(QStringLiteral("pragma index_info(%1)").arg(query.value(0).toString()));
            while (info.next())
                columns << info.value(2).toString();
            indexes << QStringLiteral("%1 on %2 (%3)")
                           .arg(query.value(0).toString(), query.value(1).toString(),
                                columns.join(QStringLiteral(", ")));
        }
    }
    indexes.sort();
    return indexes;
}

// Tables with their columns in order and their primary keys, then the indexes, one line each.
QStringList structureOf(const QSqlDatabase &db)
{
    QStringList lines;
    for (const QString &table : programTables(db)) {
        const QSqlRecord record = db.record(table);
        QStringList columns;
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        const QSqlIndex key = db.primaryIndex(table);
        lines << QStringLiteral("%1 (%2) key %3")
                     .arg(table, columns.join(QStringLiteral(", ")), key.isEmpty() ? QString() : key.fieldName(0));
    }
    return lines + indexesOf(db);
}

QString shown(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("<null>");
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 17);
    return value.toString();
}

// Every row of a table, each as its values written out, in sorted order.
QList<QStringList> rowsOf(const QSqlDatabase &db, const QString &table)
{
    QList<QStringList> rows;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select * from ") + table))
        qWarning("%s: %s", qPrintable(table), qPrintable(query.lastError().text()));
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << shown(query.value(i));
        rows << row;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

#define COMPARE_EVERY_TABLE(server, file)                                                                              \
    do {                                                                                                               \
        QCOMPARE(programTables(server), programTables(file));                                                          \
        for (const QString &table : programTables(file)) {                                                             \
            const QList<QStringList> serverRows = rowsOf(server, table), fileRows = rowsOf(file, table);               \
            QVERIFY2(serverRows.size() == fileRows.size(), qPrintable(table));                                         \
            for (int row = 0; row < fileRows.size(); ++row)                                                            \
                QCOMPARE(serverRows[row], fileRows[row]);                                                              \
        }                                                                                                              \
    } while (false)

QVariant firstValue(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement) || !query.next()) {
        qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        return QVariant();
    }
    return query.value(0);
}

// The shared hostile inputs and a few more: a NUL inside a text, a long text beyond Latin-1, backslashes.
QStringList hostileTexts()
{
    return HostileInputs::all() << QString::fromUtf8("tab\tand NUL\0between", 19) << QString(10000, QChar(0x00e9))
                                << QStringLiteral("\\'\\\"\\\\ 😀");
}

// A demo database file that also holds hostile texts in each kind of text column, an extra language and
// deleted rows at the end of the keyed tables, so that the highest key handed out is above the highest left.
std::unique_ptr<TestDatabase> demoFileWithHostileTexts()
{
    DatabaseOptions options;
    options.demo = true;
    auto file = std::make_unique<TestDatabase>(options);
    QSqlDatabase db = file->connection().database();
    QSqlQuery insert(db);
    for (const QString &text : hostileTexts()) {
        insert.prepare(QStringLiteral("insert into klanten (Klnt_naam_org) values (?)"));
        insert.addBindValue(text);
        insert.exec();
        insert.prepare(QStringLiteral("insert into urenregistratie (Uren_fk_gebruiker, Uren_datum, "
                                      "Uren_opmerkingen, Uren_datum_mysql) values (2, '01-02-2026', ?, '20260201')"));
        insert.addBindValue(text);
        insert.exec();
        insert.prepare(QStringLiteral("insert into Query_log values ('01-02-2026', '10:00', ?)"));
        insert.addBindValue(text);
        insert.exec();
        insert.prepare(QStringLiteral("insert into activiteiten (Act_omschrijving, Act_code) values (?, ?)"));
        insert.addBindValue(text);
        insert.addBindValue(text);
        insert.exec();
    }
    for (const char *table : {"gebruikers", "klanten", "projecten", "activiteiten", "urenregistratie"}) {
        const QString name = QLatin1String(table);
        const QString key = file->connection().database().primaryIndex(name).fieldName(0);
        file->exec(QStringLiteral("insert into %1 default values").arg(name));
        file->exec(QStringLiteral("delete from %1 where %2 = (select max(%2) from %1)").arg(name, key));
    }
    file->exec(QStringLiteral("alter table app_lang add column Lang4 text"));
    file->exec(QStringLiteral("update app_lang set Lang4 = 'Frysk ' || SeqNr"));
    return file;
}

QString savedCopy(TestDatabase &file)
{
    const QString path = file.folder() + QStringLiteral("/copy.db");
    return file.copyTo(path) ? path : QString();
}

} // namespace

class ServerDatabaseTest : public QObject
{
    Q_OBJECT

private slots:
    void createMakesWhatAFileGets()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        ServerDatabase target(server);
        const QStringList options{"--demo", "--admin", "Marije", "geheim", "--shared-account"};
        const ToolRun run = runTool(QStringList{"create", target.address()} + options, target.toolEnvironment());
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));

        DatabaseOptions fileOptions;
        fileOptions.demo = true;
        fileOptions.adminName = QStringLiteral("Marije");
        fileOptions.adminPassword = QStringLiteral("geheim");
        TestDatabase file(fileOptions);
        const QSqlDatabase db = target.connection();
        QCOMPARE(structureOf(db), structureOf(file.connection().database()));
        COMPARE_EVERY_TABLE(db, file.connection().database());

        // Every table in InnoDB, every text compared by code point, every key handed out by the server.
        QCOMPARE(firstValue(db, "select count(*) from information_schema.tables where table_schema = database() "
                                "and engine <> 'InnoDB'")
                     .toInt(),
                 0);
        QCOMPARE(firstValue(db, "select count(*) from information_schema.columns where table_schema = database() "
                                "and collation_name <> 'utf8mb4_nopad_bin'")
                     .toInt(),
                 0);
        QCOMPARE(firstValue(db, "select group_concat(column_name order by column_name) from "
                                "information_schema.columns where table_schema = database() and extra like "
                                "'%auto_increment%'")
                     .toString(),
                 QStringLiteral("Act_seqnr,Gebr_seqnr,Klnt_seqnr,Proj_seqnr,Uren_seqnr"));
    }

    void textsCompareAndSortAsInAFile()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        ServerDatabase target(server);
        const ToolRun run = runTool({"create", target.address(), "--shared-account"}, target.toolEnvironment());
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        TestDatabase file;
        const QStringList names{
            "a", "a ", "A", QStringLiteral("á"), "b", "B", "a\t", QStringLiteral("😀"), QStringLiteral("ｚ"), "Z", ""};
        const auto answers = [&names](const QSqlDatabase &db) {
            QSqlQuery query(db);
            for (const QString &name : names) {
                query.prepare(QStringLiteral("insert into klanten (Klnt_naam_org) values (?)"));
                query.addBindValue(name);
                query.exec();
            }
            QStringList seen;
            for (const QString &name : names) {
                query.prepare(QStringLiteral("select count(*) from klanten where Klnt_naam_org = ?"));
                query.addBindValue(name);
                query.exec();
                query.next();
                seen << query.value(0).toString();
            }
            query.exec(QStringLiteral("select Klnt_naam_org from klanten order by Klnt_naam_org"));
            while (query.next())
                seen << query.value(0).toString();
            return seen;
        };
        const QStringList onServer = answers(target.connection());
        QCOMPARE(onServer, answers(file.connection().database()));
        QCOMPARE(onServer.mid(0, names.size()), QStringList(names.size(), QStringLiteral("1")));
    }

    void refusesADatabaseThatHoldsATable_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("create") << "create";
        QTest::newRow("copy") << "copy";
    }
    void refusesADatabaseThatHoldsATable()
    {
        QFETCH(QString, command);
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        ServerDatabase target(server);
        QVERIFY(target.makeWithATable());
        TestDatabase file;
        const QString copy = savedCopy(file);
        const ToolRun run = runTool(command == QLatin1String("create")
                                        ? QStringList{"create", target.address(), "--demo", "--shared-account"}
                                        : QStringList{"copy", copy, target.address()},
                                    target.toolEnvironment());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(QStringLiteral("already holds 1 tables; it is left as it is")),
                 qPrintable(run.output));
        QCOMPARE(target.tables(), QStringList{QStringLiteral("anders")});
        QCOMPARE(firstValue(target.connection(), "select group_concat(naam) from anders").toString(),
                 QStringLiteral("blijft"));
    }

    void copyKeepsEveryRowAndKey()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        ServerDatabase target(server);
        const auto file = demoFileWithHostileTexts();
        const QString copy = savedCopy(*file);
        const ToolRun run = runTool({"copy", copy, target.address()}, target.toolEnvironment());
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));

        const QSqlDatabase db = target.connection();
        const QSqlDatabase source = file->connection().database();
        QCOMPARE(structureOf(db), structureOf(source));
        COMPARE_EVERY_TABLE(db, source);
        // Each name the file holds is found on the server by exact comparison, as often as in the file. (The
        // names are compared as read back from the file: SQLite drops a byte order mark at the start of a text.)
        QStringList names;
        QSqlQuery read(source);
        QVERIFY(read.exec(QStringLiteral("select Klnt_naam_org from klanten")));
        while (read.next())
            names << read.value(0).toString();
        QVERIFY(names.contains(QString::fromUtf8("tab\tand NUL\0between", 19)));
        QSqlQuery find(db);
        for (const QString &name : names) {
            find.prepare(QStringLiteral("select count(*) from klanten where Klnt_naam_org = ?"));
            find.addBindValue(name);
            QVERIFY(find.exec() && find.next());
            QVERIFY2(find.value(0).toInt() == names.count(name), HostileInputs::label(name).constData());
        }

        // New keys continue after the highest the file handed out, also when that row was deleted.
        for (const char *table : {"gebruikers", "klanten", "projecten", "activiteiten", "urenregistratie"}) {
            const QString name = QLatin1String(table);
            const qlonglong handedOut =
                file->value(QStringLiteral("select seq from sqlite_sequence where name = '%1'").arg(name)).toLongLong();
            const qlonglong highestLeft =
                file->value(QStringLiteral("select max(%1) from %2").arg(source.primaryIndex(name).fieldName(0), name))
                    .toLongLong();
            QVERIFY(handedOut > highestLeft);
            QSqlQuery insert(db);
            QVERIFY(insert.exec(QStringLiteral("insert into %1 () values ()").arg(name)));
            QCOMPARE(insert.lastInsertId().toLongLong(), handedOut + 1);
        }
    }

    // A file of an older version may hold a link pair twice; the server's link tables hold each pair once.
    void copyKeepsEachLinkPairOnce()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        ServerDatabase target(server);
        DatabaseOptions options;
        options.demo = true;
        TestDatabase file(options);
        QVERIFY(file.exec(QStringLiteral("drop index gebruikers_klanten_gebruiker")));
        const QString pair =
            QStringLiteral("(select min(Gebr_seqnr) from gebruikers), (select min(Klnt_seqnr) from klanten)");
        QVERIFY(file.exec(QStringLiteral("insert into gebruikers_klanten values (%1)").arg(pair)));
        QVERIFY(file.exec(QStringLiteral("insert into gebruikers_klanten values (%1)").arg(pair)));
        const int distinctPairs =
            file.value(QStringLiteral("select count(*) from (select distinct * from gebruikers_klanten)")).toInt();
        QVERIFY(distinctPairs < file.count(QStringLiteral("gebruikers_klanten")));
        const ToolRun run = runTool({"copy", savedCopy(file), target.address()}, target.toolEnvironment());
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QCOMPARE(firstValue(target.connection(), "select count(*) from gebruikers_klanten").toInt(), distinctPairs);
    }

    // When a later step fails, the tables made before it are dropped again, and the database when the tool made it.
    void aFailureLeavesTheServerAsItWas_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("message");
        QTest::newRow("create: manager named as a demo user") << "create" << false << "same name";
        QTest::newRow("create in an empty database: manager named as a demo user") << "create" << true << "same name";
        QTest::newRow("copy: a day too long for its column in the entries") << "copy" << false << "Uren_datum";
        QTest::newRow("copy into an empty database: a day too long") << "copy" << true << "Uren_datum";
    }
    void aFailureLeavesTheServerAsItWas()
    {
        QFETCH(QString, command);
        QFETCH(bool, existing);
        QFETCH(QString, message);
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        ServerDatabase target(server);
        if (existing)
            QVERIFY(target.makeEmpty());
        DatabaseOptions options;
        options.demo = true;
        TestDatabase file(options);
        QVERIFY(file.exec("insert into urenregistratie (Uren_datum) values ('01-02-20266')"));
        const QString copy = savedCopy(file);
        const ToolRun run =
            runTool(command == QLatin1String("create") ? QStringList{"create", target.address(), "--demo", "--admin",
                                                                     "Anna de Vries", "pw", "--shared-account"}
                                                       : QStringList{"copy", copy, target.address()},
                    target.toolEnvironment());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.startsWith(command == QLatin1String("create") ? "vek-database: nothing was created: "
                                                                          : "vek-database: nothing was copied: "),
                 qPrintable(run.output));
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
        const QString undone = existing ? QStringLiteral("the tables made in %1 were dropped again")
                                        : QStringLiteral("the database %1 made for the tables was dropped again");
        QVERIFY2(run.output.contains(undone.arg(target.address().section(QStringLiteral("//"), 1))),
                 qPrintable(run.output));
        QCOMPARE(target.exists(), existing);
        QCOMPARE(target.tables(), QStringList());
    }

    void readsThePasswordWithoutTheCommandLine_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("from the environment") << "@"
                                              << "wrong\n"
                                              << 0 << "created";
        QTest::newRow("wrong one in the environment") << "wrong"
                                                      << "@\n"
                                                      << 1 << "cannot connect";
        QTest::newRow("line of standard input") << QString() << "@\nrest\n" << 0 << "created";
        QTest::newRow("standard input without line end") << QString() << "@" << 0 << "created";
        QTest::newRow("nothing on standard input") << QString() << "" << 1 << "no password";
    }
    void readsThePasswordWithoutTheCommandLine()
    {
        QFETCH(QString, environment);
        QFETCH(QString, input);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        ServerDatabase target(server);
        QProcessEnvironment variables = target.toolEnvironment();
        if (environment.isNull())
            variables.remove(QStringLiteral("VEK_DATABASE_PASSWORD"));
        else
            variables.insert(QStringLiteral("VEK_DATABASE_PASSWORD"), environment.replace("@", server.password));
        const ToolRun run = runTool({"create", target.address(), "--shared-account"}, variables,
                                    input.replace("@", server.password).toUtf8());
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
        QVERIFY(!run.output.contains(server.password));
        QCOMPARE(target.tables().isEmpty(), exitCode != 0);
    }

    // Mistakes on the command line are found before any server is asked.
    void refusesMalformedCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("malformed port") << QStringList{"create", "mysql://vek@127.0.0.1:99999/vek_t_x"}
                                        << "mysql://USER@HOST:PORT/NAME";
        QTest::newRow("password in the address")
            << QStringList{"create", "mysql://vek:geheim@127.0.0.1/vek_t_x"} << "holds a password";
        QTest::newRow("other scheme") << QStringList{"copy", "x.db", "sqlite://x/y"} << "does not begin with mysql://";
        QTest::newRow("copy onto a file") << QStringList{"copy", "x.db", "y.db"} << "no mysql:// address";
        QTest::newRow("copy without a server") << QStringList{"copy", "x.db"} << "copy takes";
        QTest::newRow("copy with an option")
            << QStringList{"copy", "x.db", "mysql://vek@h/d", "--demo"} << "copy takes";
    }
    void refusesMalformedCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const ToolRun run = runTool(arguments, QProcessEnvironment::systemEnvironment(), "never read\n");
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("usage:")), qPrintable(run.output));
    }

    void helpShowsEveryForm()
    {
        const ToolRun run = runTool({"--help"});
        QCOMPARE(run.exitCode, 0);
        for (const char *form :
             {"vek-database create FILE|SERVER", "vek-database copy FILE SERVER", "vek-database backup FILE TARGET",
              "vek-database check FILE", "mysql://USER@HOST:PORT/NAME", "VEK_DATABASE_PASSWORD"})
            QVERIFY2(run.standardOutput.contains(QLatin1String(form)), form);
    }
};

VEK_TEST_CLASS(ServerDatabaseTest)
#include "ServerDatabaseTest.moc"
