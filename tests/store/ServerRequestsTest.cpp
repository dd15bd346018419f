#include "DatabaseConnection.h"
#include "ExternalServer.h"
#include "MariaDbTestServer.h"
#include "ServerDatabase.h"
#include "SqlValues.h"
#include "Statement.h"
#include "StatementError.h"
#include "StatementLog.h"
#include "StatementRows.h"
#include "TestRegistry.h"
#include "ToolProcess.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

namespace {

// A fresh program database on the test server with a connection of the program's on it; its readings are
// logged as every window logs them, with a late failure of the log counted.
struct ServerFixture
{
    std::unique_ptr<ServerDatabase> database;
    DatabaseConnection connection;
    int lateLogFailures = 0;

    bool make()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        database = std::make_unique<ServerDatabase>(server);
        const ToolRun made =
            runTool({QStringLiteral("create"), database->address(), QStringLiteral("--shared-account")},
                    database->toolEnvironment());
        if (made.exitCode != 0) {
            qWarning("%s", qPrintable(made.output));
            return false;
        }
        return connection.connectServer(
            {server.host + QLatin1Char(':') + server.port, database->name(), server.user, server.password, QString()});
    }
    void attachLog(Statement &statement)
    {
        statement.setBeforeOpen([this](const Statement &opened) {
            QVERIFY(StatementLog::LogQuery(opened, false, [this] { ++lateLogFailures; }));
        });
    }
    QStringList logged()
    {
        QStringList rows;
        QSqlQuery query(database->connection());
        if (!query.exec(QStringLiteral("select QryLog_sql from Query_log")))
            return {QStringLiteral("cannot read the log")};
        while (query.next())
            rows << query.value(0).toString();
        return rows;
    }
};

// The lines of a logged statement as the log stores them: each followed by CR LF.
QString asLogged(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace

// On a server the statement log's rows travel in the request of the reading they log, and several readings may
// share one request: what is stored, logged and read stays exactly as one statement at a time.
class ServerRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    // Texts that a statement's own quoting must carry through a request of several statements.
    void theLogKeepsEveryLineAsItWas_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << "it's \"vrijdag\"";
        QTest::newRow("backslashes") << "C:\\\\uren\\nieuw \\' \\\\";
        QTest::newRow("a semicolon and a comment") << "a; select 1; -- b /* c */";
        QTest::newRow("beyond Latin") << "Zoë 日本語 🙂";
    }
    void theLogKeepsEveryLineAsItWas()
    {
        QFETCH(QString, text);
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        ServerFixture f;
        QVERIFY(f.make());
        Statement reading(f.connection.name());
        f.attachLog(reading);
        const QStringList lines{QStringLiteral("select Klnt_naam_org from klanten"),
                                QStringLiteral("where Klnt_naam_org <> ") + SqlValues::QuotedText(text),
                                QStringLiteral("and 1 = 1")};
        for (const QString &line : lines)
            reading.add(line);
        reading.open();
        reading.open();
        QCOMPARE(f.logged(), (QStringList{asLogged(lines), asLogged(lines)}));
        QCOMPARE(f.lateLogFailures, 0);
    }

    // Readings sent together get their own rows, and are logged in their order.
    void readingsTogetherGetTheirOwnRows()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        ServerFixture f;
        QVERIFY(f.make());
        Statement write(f.connection.name());
        write.add(QStringLiteral("insert into klanten (Klnt_naam_org) values ('Alfa'), ('Bravo'), ('Charlie')"));
        write.exec();
        std::vector<Statement> readings;
        for (const char *sql : {"select Klnt_naam_org from klanten where Klnt_naam_org < 'B' order by 1",
                                "select Klnt_naam_org from klanten where Klnt_naam_org = 'Niemand'",
                                "select count(*) as aantal from klanten"})
            readings.emplace_back(f.connection.name()).add(QString::fromLatin1(sql));
        QList<Statement *> together;
        for (Statement &reading : readings) {
            f.attachLog(reading);
            together << &reading;
        }
        Statement::openTogether(together);
        QCOMPARE(readings[0].recordCount(), 1);
        QCOMPARE(readings[0].text(QStringLiteral("Klnt_naam_org")), QStringLiteral("Alfa"));
        QVERIFY(readings[1].isOpen() && readings[1].isEmpty());
        QCOMPARE(readings[2].integer(QStringLiteral("aantal")), 3);
        QCOMPARE(f.logged(), (QStringList{asLogged(readings[0].lines()), asLogged(readings[1].lines()),
                                          asLogged(readings[2].lines())}));
    }

    // A reading's values are those of Qt's driver (type, null or not, value), except that a text is a text where the
    // driver hands texts of a binary collation over as bytes; binary columns stay bytes and dates are the driver's.
    // openEach() hands over exactly what open() keeps, and both are logged.
    void valuesAreTheDriversWithTextsAsTexts_data()
    {
        QTest::addColumn<QString>("select");
        QTest::newRow("every kind of column") << "select nr, s, u, b, ub, t, d, dec3, txt, v, bin, dag, 'los' as los, "
                                                 "null as niets from soorten order by nr";
        QTest::newRow("counted and summed") << "select count(*) as n, sum(nr) as som, sum(d) as dsom, avg(s) as gem, "
                                               "max(txt) as hoogste from soorten group by s is null order by 1";
        QTest::newRow("no rows") << "select nr, txt from soorten where nr < 0";
    }
    void valuesAreTheDriversWithTextsAsTexts()
    {
        QFETCH(QString, select);
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        ServerFixture f;
        QVERIFY(f.make());
        QSqlQuery make(f.database->connection());
        QVERIFY2(
            make.exec(QStringLiteral(
                "create table soorten (nr int primary key, s smallint, u int unsigned, b bigint, ub bigint unsigned, "
                "t tinyint, d double, dec3 decimal(10,3), txt mediumtext, v varchar(10), bin varbinary(8), dag date) "
                "default charset = utf8mb4 collate = utf8mb4_nopad_bin")),
            qPrintable(make.lastError().text()));
        QVERIFY2(make.exec(QStringLiteral(
                     "insert into soorten values "
                     "(1, -32768, 4294967295, -9223372036854775808, 18446744073709551615, -128, 2.5, 1234567.125, "
                     "'Zoë 日本語 🙂', '2025-12-15', x'00ff', '2025-12-15'), "
                     "(2, 7, 0, 0, 0, 0, 1e300, -0.001, '', 'a', x'', '1999-01-01'), "
                     "(3, null, null, null, null, null, null, null, null, null, null, null)")),
                 qPrintable(make.lastError().text()));

        // What Qt's driver reads, on a connection of its own.
        QSqlQuery driver(f.database->connection());
        QVERIFY(driver.exec(select));
        const QSqlRecord record = driver.record();
        Rows expected;
        while (driver.next()) {
            QVector<QVariant> values;
            for (int c = 0; c < record.count(); ++c) {
                QVariant value = driver.value(c);
                if (value.metaType() == QMetaType::fromType<QByteArray>() &&
                    record.fieldName(c) != QLatin1String("bin"))
                    value = value.isNull() ? QVariant(QMetaType::fromType<QString>())
                                           : QString::fromUtf8(value.toByteArray());
                values << value;
            }
            expected << values;
        }

        Statement reading(f.connection.name());
        f.attachLog(reading);
        reading.add(select);
        reading.open();
        QCOMPARE(reading.columnNames().size(), record.count());
        QCOMPARE(firstDifference(expected, keptRows(reading), reading.columnNames()), QString());

        HandedRows handed;
        QCOMPARE(reading.openEach(handed), int(expected.size()));
        QCOMPARE(handed.columns, reading.columnNames());
        QCOMPARE(firstDifference(expected, handed.rows, handed.columns), QString());
        QCOMPARE(reading.recordCount(), 0);
        QCOMPARE(f.logged(), (QStringList{asLogged(reading.lines()), asLogged(reading.lines())}));
        QCOMPARE(f.lateLogFailures, 0);
    }

    // A reading handed over row by row that the server refuses throws as open() does, with the server's words.
    void aRefusedReadingHandedOverThrowsAsOpenDoes()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        ServerFixture f;
        QVERIFY(f.make());
        Statement reading(f.connection.name());
        reading.add(QStringLiteral("select * from bestaat_niet"));
        const auto thrown = [&](const std::function<void()> &open) -> std::optional<std::pair<QString, int>> {
            try {
                open();
            } catch (const StatementError &error) {
                return std::pair{error.message(), error.code()};
            }
            return std::nullopt;
        };
        HandedRows handed;
        const auto opened = thrown([&] { reading.open(); });
        QVERIFY(opened && opened->first.contains(QStringLiteral("bestaat_niet")));
        QCOMPARE(thrown([&] { reading.openEach(handed); }), opened);
        QVERIFY(handed.columns.isEmpty() && handed.rows.isEmpty());
    }

    // A reading that fails throws with the server's words; the readings after it stay closed, those before
    // it were read, and the connection goes on.
    void aFailingReadingAmongOthers()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        ServerFixture f;
        QVERIFY(f.make());
        Statement before(f.connection.name()), failing(f.connection.name()), after(f.connection.name());
        before.add(QStringLiteral("select 1 as een"));
        failing.add(QStringLiteral("select * from bestaat_niet"));
        after.add(QStringLiteral("select 2 as twee"));
        std::optional<QString> thrown;
        try {
            Statement::openTogether({&before, &failing, &after});
        } catch (const StatementError &error) {
            thrown = error.message();
        }
        QVERIFY(thrown && thrown->contains(QStringLiteral("bestaat_niet")));
        QCOMPARE(before.integer(QStringLiteral("een")), 1);
        QVERIFY(!failing.isOpen());
        QVERIFY(!after.isOpen());
        after.open();
        QCOMPARE(after.integer(QStringLiteral("twee")), 2);
    }

    // A log row that cannot be written is told once, and the reading it logs is read all the same.
    void aFailedLogRowDoesNotCostTheReading()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        ServerFixture f;
        QVERIFY(f.make());
        QVERIFY(QSqlQuery(f.database->connection()).exec(QStringLiteral("drop table Query_log")));
        Statement first(f.connection.name()), second(f.connection.name());
        f.attachLog(first);
        f.attachLog(second);
        first.add(QStringLiteral("select 1 as een"));
        second.add(QStringLiteral("select 2 as twee"));
        Statement::openTogether({&first, &second});
        QCOMPARE(first.integer(QStringLiteral("een")), 1);
        QCOMPARE(second.integer(QStringLiteral("twee")), 2);
        QCOMPARE(f.lateLogFailures, 2);
    }
};

VEK_TEST_CLASS(ServerRequestsTest)
#include "ServerRequestsTest.moc"
