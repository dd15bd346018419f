/*
 * Tests of Statement on a local test database: lines are added to build the text, open reads every
 * row into the statement, exec writes, and openEach hands rows over one at a time. A hook set with
 * setBeforeOpen runs at each opening, and these tests use it to write a statement-log row. Further
 * tests cover write transactions, refusals thrown as StatementError, safe quoting through
 * QuotedText, FloatToSql, and opening local database files.
 */
#include "Statement.h"
#include "DatabaseConnection.h"
#include "SqlValues.h"
#include "StatementError.h"
#include "StatementLog.h"
#include "StatementRows.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "TestRegistry.h"
#include "WriteTransaction.h"

#include <QtTest>

using SqlValues::FloatToSql;
using SqlValues::QuotedText;

namespace {

// A statement whose every opening is logged, as every window attaches it.
struct LoggedStatement
{
    // Both statements share one connection, but only query gets the logging hook; scratch runs
    // unlogged work such as clearing the log table.
    explicit LoggedStatement(const QString &connection) : query(connection), scratch(connection)
    {
        // logOk holds the result of the latest opening only; the hook captures this, so the object
        // is used where it was built.
        query.setBeforeOpen([this](const Statement &s) { logOk = StatementLog::LogQuery(s); });
    }
    Statement query;
    Statement scratch;
    bool logOk = true;
};

} // namespace

class StatementTest : public QObject
{
    Q_OBJECT

private slots:
    void openReadsRowsAndFieldsByName()
    {
        TestDatabase db;
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('Alfa'), ('Bravo'), ('Charlie')"));
        Statement s(db.connectionName());
        s.add(QStringLiteral("select Klnt_seqnr, Klnt_naam_org"));
        s.add(QStringLiteral("from klanten"));
        s.add(QStringLiteral("order by Klnt_naam_org desc"));
        s.open();
        QCOMPARE(s.recordCount(), 3);
        // Field names are matched without regard to case.
        QCOMPARE(s.text(QStringLiteral("klnt_NAAM_org")), QStringLiteral("Charlie"));
        s.next();
        QCOMPARE(s.text(QStringLiteral("Klnt_naam_org")), QStringLiteral("Bravo"));
        s.last();
        QCOMPARE(s.text(QStringLiteral("Klnt_naam_org")), QStringLiteral("Alfa"));
        s.next();
        QVERIFY(s.eof());
        // From past the end, the first prior goes back to Alfa (index 2) and the second to Bravo
        // (index 1).
        s.prior();
        s.prior();
        QCOMPARE(s.text(QStringLiteral("Klnt_naam_org")), QStringLiteral("Bravo"));
        // A position beyond the rows stops at the last one, index 2 of three.
        s.moveTo(99);
        QCOMPARE(s.recNo(), 2);
        s.first();
        QCOMPARE(s.recNo(), 0);
        QVERIFY_THROWS_EXCEPTION(StatementError, s.field(QStringLiteral("no_such_column")));
        s.close();
        QVERIFY(!s.isOpen());
        QCOMPARE(s.recordCount(), 0);
        QCOMPARE(s.lines().size(), 3); // closing keeps the text; clear() removes it
        s.clear();
        QVERIFY(s.lines().isEmpty());
    }

    // What a transaction writes reaches other connections at its commit, or never when it ends without one;
    // the statement log goes on working inside it.
    void aWriteTransactionWritesAllOrNothing()
    {
        TestDatabase db;
        // The write-ahead log lets the second connection read the last committed state while the
        // transaction is open.
        QCOMPARE(db.connection().journal(), DatabaseJournal::Mode::WriteAheadLog);
        // A second connection on the same database plays another copy of the program that only
        // sees committed work.
        QSqlDatabase other = QSqlDatabase::cloneDatabase(db.connectionName(), QStringLiteral("other"));
        QVERIFY(other.open());
        const auto customers = [&other] { return TestDatabase::value(other, "select count(*) from klanten").toInt(); };
        Statement query(db.connectionName());
        bool logged = true;
        query.setBeforeOpen([&](const Statement &s) { logged = StatementLog::LogQuery(s, true); });
        const auto insert = [&query](const char *name) {
            query.clear();
            query.add(QStringLiteral("insert into klanten (Klnt_naam_org) values ('%1')").arg(QLatin1String(name)));
            query.exec();
        };
        {
            WriteTransaction transaction(query);
            insert("Alfa");
            query.clear();
            query.add(QStringLiteral("select * from klanten"));
            query.open();
            QVERIFY(logged);
            insert("Bravo");
            // Before the commit the other connection still sees no customers.
            QCOMPARE(customers(), 0);
            transaction.commit();
        }
        QCOMPARE(customers(), 2);
        // Only the opening is logged, not the inserts done with exec, so one log row is counted.
        QCOMPARE(TestDatabase::value(other, "select count(*) from Query_log").toInt(), 1);
        try {
            WriteTransaction transaction(query);
            insert("Charlie");
            // The unquoted apostrophe breaks the statement, so it throws before commit is reached.
            insert("it's wrong");
            transaction.commit();
            QFAIL("the second insert is refused");
        } catch (const StatementError &) {
        }
        // Charlie is gone as well: a transaction left by the exception without a commit keeps none
        // of its writes.
        QCOMPARE(customers(), 2);
        // The connection writes on as before.
        insert("Delta");
        QCOMPARE(customers(), 3);
        // The handle is closed and released before removeDatabase, since Qt warns when a
        // connection is removed while still in use.
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    void emptyResultHasNoCurrentRow()
    {
        TestDatabase db;
        Statement s(db.connectionName());
        // An aggregate over no rows still gives one row, holding null.
        s.add(QStringLiteral("select max(Klnt_seqnr) m1 from klanten where Klnt_seqnr < 0"));
        s.open();
        QCOMPARE(s.recordCount(), 1);
        QVERIFY(s.field(QStringLiteral("m1")).isNull());
        s.clear();
        s.add(QStringLiteral("select * from klanten"));
        s.open();
        QCOMPARE(s.recordCount(), 0);
        QVERIFY(s.eof());
        // With no current row a field reads as null rather than throwing.
        QVERIFY(s.field(QStringLiteral("Klnt_naam_org")).isNull());
    }

    void duplicateColumnNamesFindTheFirst()
    {
        TestDatabase db;
        Statement s(db.connectionName());
        s.add(QStringLiteral("select 1 as x, 2 as X"));
        s.open();
        // Names differing only in case count as equal, and the first column wins.
        QCOMPARE(s.integer(QStringLiteral("x")), 1);
    }

    // A report keeps a few columns of a join: the first of equal names, names in any case, until clear().
    void keptColumnsAreTheOnlyOnesRead()
    {
        TestDatabase db;
        Statement s(db.connectionName());
        s.add(QStringLiteral("select 1 as a, 2 as B, 3 as c, 4 as b"));
        // The names kept are matched without regard to case, the first of equal names is taken,
        // and names that match nothing are ignored.
        s.keepOnly({QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("missing")});
        s.open();
        // Kept columns keep the select's order and spelling, not the order of the keep list.
        QCOMPARE(s.columnNames(), (QStringList{QStringLiteral("a"), QStringLiteral("B")}));
        QCOMPARE(s.integer(QStringLiteral("a")), 1);
        QCOMPARE(s.integer(QStringLiteral("b")), 2);
        QVERIFY(!s.hasField(QStringLiteral("c")));
        QCOMPARE(s.value(0, s.columnIndex(QStringLiteral("B"))).toInt(), 2);

        s.open(); // kept for every opening of the same text
        QCOMPARE(s.columnNames().size(), 2);
        // clear() drops the kept names along with the text, so all three columns are read again.
        s.clear();
        s.add(QStringLiteral("select 1 as a, 2 as B, 3 as c"));
        s.open();
        QCOMPARE(s.columnNames().size(), 3);
    }

    // A report reads its rows one at a time, straight from SQLite: each value exactly as open() gives it (type,
    // null or not, value), the kept columns as open() keeps them, the same texts repeated, one log row, and a
    // refusal with the same text and code.
    void rowsReadOneAtATimeAreThoseOpenKeeps()
    {
        TestDatabase db;
        LoggedStatement logged(db.connectionName());
        Statement &s = logged.query;
        // The two rows mix the extremes: the lowest 64-bit integer, 1e300, nulls, a doubled quote,
        // a blob, an empty text, and a second "b" after "B".
        const QString select = QStringLiteral(
            "select 7 as a, 2.5 as B, null as c, 'tekst ''x'' 😀 עברית' as d, x'00ff' as e, '' as f, 4 as b "
            "union all select -9223372036854775808, 1e300, 'niet leeg', 'tekst ''x'' 😀 עברית', null, 'a', 5");
        s.add(select);
        s.keepOnly({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("d"),
                    QStringLiteral("e"), QStringLiteral("f")});
        s.open();
        const QStringList columns = s.columnNames();
        const Rows opened = keptRows(s);

        HandedRows read;
        // openEach returns the number of rows handed over, here two.
        QCOMPARE(s.openEach(read), 2);
        QCOMPARE(read.columns, columns);
        QCOMPARE(firstDifference(opened, read.rows, columns), QString());
        // Rows handed over one at a time are not kept in the statement.
        QCOMPARE(s.recordCount(), 0);
        QCOMPARE(s.columnIndex(QStringLiteral("D")), columns.indexOf(QStringLiteral("d")));
        // Each of the two openings, by open and by openEach, writes one log row.
        QCOMPARE(db.count(QStringLiteral("Query_log")), 2);

        s.clear();
        s.add(QStringLiteral("select * from no_such_table"));
        QString openedError, readError;
        int openedCode = 0, readCode = 0;
        try {
            s.open();
        } catch (const StatementError &error) {
            openedError = error.message();
            openedCode = error.code();
        }
        try {
            s.openEach(read);
        } catch (const StatementError &error) {
            readError = error.message();
            readCode = error.code();
        }
        QVERIFY(!openedError.isEmpty());
        // A refusal reached through openEach must carry the same text and code as one reached
        // through open.
        QCOMPARE(readError, openedError);
        QCOMPARE(readCode, openedCode);
    }

    void refusedStatementThrowsTheDatabaseText()
    {
        TestDatabase db;
        Statement s(db.connectionName());
        s.add(QStringLiteral("select * from no_such_table"));
        try {
            s.open();
            QFAIL("no exception");
        } catch (const StatementError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("no_such_table")), qPrintable(error.message()));
        }
        // A refused opening leaves the statement closed.
        QVERIFY(!s.isOpen());
        s.clear();
        s.add(QStringLiteral("insert into klanten (no_such_column) values (1)"));
        QVERIFY_THROWS_EXCEPTION(StatementError, s.exec());
    }

    void everyOpeningIsLoggedOnceWithCrLf()
    {
        TestDatabase db;
        LoggedStatement logged(db.connectionName());
        Statement &s = logged.query;
        s.add(QStringLiteral("select Gebr_seqnr"));
        s.add(QStringLiteral("from gebruikers"));
        s.add(QStringLiteral("where Gebr_naam       = ") + QuotedText(QStringLiteral("beheerder")));
        s.open();
        s.open();
        QCOMPARE(db.count(QStringLiteral("Query_log")), 2);
        // Each line is stored followed by CR LF, the last one too, and blanks inside a line are
        // kept as typed.
        QCOMPARE(db.value(QStringLiteral("select QryLog_sql from Query_log limit 1")).toString(),
                 QStringLiteral("select Gebr_seqnr\r\nfrom gebruikers\r\nwhere Gebr_naam       = 'beheerder'\r\n"));
        // The log stores the date as YYYY-MM-DD and the time separately as HH:MM:SS.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"))
                    .match(db.value(QStringLiteral("select QryLog_datum from Query_log")).toString())
                    .hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$"))
                    .match(db.value(QStringLiteral("select QryLog_tijd from Query_log")).toString())
                    .hasMatch());

        s.clear();
        s.add(QStringLiteral("insert into klanten (Klnt_naam_org) values ('x')"));
        s.exec();
        s.clear();
        s.add(QStringLiteral("delete from klanten"));
        s.exec();
        // exec runs no hook, so the insert and the delete add no log rows.
        QCOMPARE(db.count(QStringLiteral("Query_log")), 2);

        // The lower-case table name reaches Query_log, because SQLite matches table names without
        // regard to case.
        StatementLog::ClearTable(logged.scratch, QStringLiteral("query_log"));
        QCOMPARE(db.count(QStringLiteral("Query_log")), 0);
    }

    void missingLogTableIsReportedAndTheOpeningGoesOn()
    {
        TestDatabase db;
        QVERIFY(db.exec("drop table Query_log"));
        LoggedStatement logged(db.connectionName());
        logged.query.add(QStringLiteral("select count(*) n from gebruikers"));
        logged.query.open();
        // A missing log table makes LogQuery report failure, but the opening itself still goes
        // through and reads its row.
        QVERIFY(!logged.logOk);
        QCOMPARE(logged.query.integer(QStringLiteral("n")), 1);
        // Clearing a table that does not exist throws instead of reporting false.
        QVERIFY_THROWS_EXCEPTION(StatementError, StatementLog::ClearTable(logged.scratch, QStringLiteral("query_log")));
    }

    void quotedTextStaysAValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("double quote") << QStringLiteral("Bakkerij \"De Korf\"");
        QTest::newRow("lone double quote") << QStringLiteral("\"");
        QTest::newRow("single quote") << QStringLiteral("'s-Hertogenbosch");
        QTest::newRow("percent and underscore") << QStringLiteral("100%_klaar");
        // These rows would change the statement if inserted unquoted; quoted, each must stay a
        // single value.
        QTest::newRow("statement end and comment") << QStringLiteral("x'); delete from klanten; --");
        QTest::newRow("or 1=1") << QStringLiteral("\" or 1=1 --");
        QTest::newRow("column name") << QStringLiteral("Klnt_naam_org");
        QTest::newRow("other column name") << QStringLiteral("Klnt_seqnr");
        QTest::newRow("backslashes") << QStringLiteral("C:\\map\\");
        QTest::newRow("non-latin") << QStringLiteral("Ωμέγα 東京 مرحبا");
        QTest::newRow("combining and emoji") << QStringLiteral("e\u0301 👩‍💻");
        QTest::newRow("blanks around") << QStringLiteral("  spaties  ");
        QTest::newRow("line breaks") << QStringLiteral("a\r\nb\nc");
        QTest::newRow("10,000 characters") << QString(10000, QChar(u'ë'));
        QTest::newRow("empty") << QString();
    }
    void quotedTextStaysAValue()
    {
        QFETCH(QString, text);
        TestDatabase db;
        // The test expects this neighbour row to get key 1 and the inserted row key 2, as the
        // later lookups assume.
        QVERIFY(db.exec("insert into klanten (Klnt_naam_org) values ('Buur')"));
        Statement s(db.connectionName());
        s.add(QStringLiteral("insert into klanten"));
        s.add(QStringLiteral("(Klnt_naam_org)"));
        s.add(QStringLiteral("values"));
        s.add(QStringLiteral("(") + QuotedText(text) + QStringLiteral(")"));
        s.exec();

        s.clear();
        s.add(QStringLiteral("select Klnt_seqnr, Klnt_naam_org from klanten"));
        s.add(QStringLiteral("where Klnt_naam_org = ") + QuotedText(text));
        s.open();
        // Exactly one row matches, so the quoted text was compared as a value and not read as a
        // pattern or a column name.
        QCOMPARE(s.recordCount(), 1);
        QCOMPARE(s.text(QStringLiteral("Klnt_naam_org")), text);

        s.clear();
        s.add(QStringLiteral("update klanten set Klnt_naam_org = ") + QuotedText(text + text));
        s.add(QStringLiteral("where Klnt_seqnr = ") + QStringLiteral("2"));
        s.exec();
        QCOMPARE(db.value(QStringLiteral("select Klnt_naam_org from klanten where Klnt_seqnr = 2")).toString(),
                 text + text);
        // Still two rows, and the neighbour unchanged, show that no quoted text ran as a statement
        // of its own.
        QCOMPARE(db.count(QStringLiteral("klanten")), 2);
        QCOMPARE(db.value(QStringLiteral("select Klnt_naam_org from klanten where Klnt_seqnr = 1")).toString(),
                 QStringLiteral("Buur"));
    }

    void floatToSql_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.5") << 12.5 << QStringLiteral("12.5");
        // The Dutch locale reads the comma as the decimal sign; FloatToSql must still write a
        // point.
        QTest::newRow("typed 1234,5") << QLocale(QLocale::Dutch).toDouble(QStringLiteral("1234,5"))
                                      << QStringLiteral("1234.5");
        QTest::newRow("typed 0,1") << QLocale(QLocale::Dutch).toDouble(QStringLiteral("0,1")) << QStringLiteral("0.1");
        QTest::newRow("whole number") << 85.0 << QStringLiteral("85");
        QTest::newRow("negative") << -0.25 << QStringLiteral("-0.25");
        // At most 15 significant digits are written: one third gives fifteen threes.
        QTest::newRow("fifteen digits") << 1.0 / 3 << QStringLiteral("0.333333333333333");
        QTest::newRow("no thousands separator") << 1234567.0 << QStringLiteral("1234567");
    }
    void floatToSql()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // The default locale is saved so that later tests see it unchanged.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::Dutch));
        QCOMPARE(FloatToSql(value), text);
        QLocale::setDefault(saved);
    }

    void durationsInSeconds()
    {
        TestDatabase db;
        // strftime('%s') counts seconds, so 17:00 − 08:30 = 8.5 hours = 30600.
        QCOMPARE(db.value(QStringLiteral("select strftime('%s', '17:00') - strftime('%s', '08:30')")).toInt(), 30600);
        // SQLite's time functions need a two-digit hour; '8:30' gives null.
        QVERIFY(db.value(QStringLiteral("select strftime('%s', '8:30')")).isNull());
    }

    void missingDatabaseIsNotCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing.db"));
        DatabaseConnection connection;
        // A missing file is refused and not created as an empty database.
        QVERIFY(!connection.connectLocal(path));
        QVERIFY(!connection.isOpen());
        QVERIFY(!QFile::exists(path));
        QVERIFY(!connection.connectLocal(QString()));
        QVERIFY(!connection.connectLocal(dir.filePath(QStringLiteral("no/such/folder/x.db"))));
        // None of the refused paths leaves a file or folder behind in the directory.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
    }

    void fileThatIsNoDatabaseFailsAtTheFirstStatement()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("text.db"));
        writeFile(path, QByteArray(4096, 'x'));
        DatabaseConnection connection;
        // Opening may succeed on a file that is no database; the error is then expected at the
        // first statement.
        if (connection.connectLocal(path)) {
            Statement s(connection.name());
            s.add(QStringLiteral("delete from query_log"));
            QVERIFY_THROWS_EXCEPTION(StatementError, s.exec());
        }
        // The file must be left byte for byte as written, whichever way the connection went.
        QCOMPARE(fileContent(path), QByteArray(4096, 'x'));
    }

    void statementOnClosedConnectionThrows()
    {
        DatabaseConnection connection;
        Statement s(connection.name());
        s.add(QStringLiteral("select 1"));
        // The connection was never opened, so the first opening throws.
        QVERIFY_THROWS_EXCEPTION(StatementError, s.open());
    }
};

VEK_TEST_CLASS(StatementTest)
#include "StatementTest.moc"
