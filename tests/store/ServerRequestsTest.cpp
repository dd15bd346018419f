#include "DatabaseConnection.h"
#include "ExternalServer.h"
#include "MariaDbTestServer.h"
#include "ServerDatabase.h"
#include "SqlValues.h"
#include "Statement.h"
#include "StatementError.h"
#include "StatementLog.h"
#include "TestRegistry.h"
#include "ToolProcess.h"

#include <QSqlQuery>
#include <QtTest>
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
