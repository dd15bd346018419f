/*
 * Runs several copies of the program at once against one server database, each on its own thread
 * and its own connection. Each writer inserts its entries one at a time, reads each back by the
 * key the server returned, and logs that reading. The test then checks that the writers reported
 * no problems, that every key is distinct, and that the table and the statement log hold one row
 * per entry.
 */
#include "DatabaseConnection.h"
#include "MariaDbTestServer.h"
#include "ServerDatabase.h"
#include "Statement.h"
#include "StatementError.h"
#include "StatementLog.h"
#include "TestRegistry.h"
#include "ToolProcess.h"

#include <QMutex>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

// With ten writers the checks expect 10 × 40 = 400 entries, 400 distinct remarks and 400 log rows.
constexpr int EntriesPerWriter = 40;

// What one copy of the program saw while it saved its entries.
struct WriterResult
{
    QList<qint64> keys;
    QStringList problems;
};

// One copy of the program on its own connection: saves its entries one by one as the hour window does, each
// followed by a logged reading of the entry by the key the server returned for it.
void writeEntries(const ExternalServer &server, int writer, WriterResult &result)
{
    // Each writer opens its own connection inside its own thread, because a Qt SQL connection may
    // only be used from the thread that created it.
    DatabaseConnection connection;
    if (!connection.connectServer(server)) {
        result.problems << QStringLiteral("writer %1 cannot connect").arg(writer);
        return;
    }
    Statement insert(connection.name());
    Statement read(connection.name());
    // Only the reading is logged; the insert goes through exec without a hook, so each entry adds
    // exactly one log row.
    read.setBeforeOpen([&](const Statement &opened) {
        // Failures are gathered as text rather than asserted here, and the main thread checks them
        // after the threads have finished.
        if (!StatementLog::LogQuery(opened))
            result.problems << QStringLiteral("writer %1: the statement log failed").arg(writer);
    });
    try {
        for (int n = 0; n < EntriesPerWriter; ++n) {
            // The remark names both the writer and the entry, so every remark is distinct and a
            // row read back can be told apart from another writer's row.
            const QString remark = QStringLiteral("schrijver %1 regel %2").arg(writer).arg(n);
            // add appends lines, so each statement is cleared before it is built again.
            insert.clear();
            insert.add(QStringLiteral("insert into urenregistratie"));
            insert.add(QStringLiteral("(Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot, Uren_fk_klant,"));
            insert.add(QStringLiteral(" Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen, Uren_datum_mysql)"));
            insert.add(
                QStringLiteral("values (1, '05-03-2024', '08:00', '09:00', 1, 1, 1, '%1', '20240305')").arg(remark));
            insert.exec();
            // The key comes from this connection's own insert; reading another writer's remark
            // under it counts as a problem.
            const qint64 key = insert.insertedKey();
            read.clear();
            read.add(QStringLiteral("select Uren_opmerkingen from urenregistratie where Uren_seqnr = %1").arg(key));
            read.open();
            if (read.text(QStringLiteral("Uren_opmerkingen")) != remark)
                result.problems
                    << QStringLiteral("writer %1 read back another entry under key %2").arg(writer).arg(key);
            result.keys << key;
        }
    } catch (const StatementError &error) {
        // A thrown error ends this writer's loop, leaving fewer keys than EntriesPerWriter, which
        // the later size check reports.
        result.problems << QStringLiteral("writer %1: %2").arg(writer).arg(error.message());
    }
}

} // namespace

// Many copies of the program saving at the same time on one server: every save gets its own key, nothing is
// lost, and the statement log keeps up.
class ServerWritersTest : public QObject
{
    Q_OBJECT

private slots:
    void manyWritersLoseNothing_data()
    {
        QTest::addColumn<int>("writers");
        QTest::newRow("two") << 2;
        QTest::newRow("ten") << 10;
    }
    void manyWritersLoseNothing()
    {
        QFETCH(int, writers);
        const MariaDbTestServer testServer = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(testServer);
        ServerDatabase database(testServer);
        const ToolRun made = runTool({QStringLiteral("create"), database.address(), QStringLiteral("--shared-account")},
                                     database.toolEnvironment());
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        const ExternalServer server{testServer.host + QLatin1Char(':') + testServer.port, database.name(),
                                    testServer.user, testServer.password, QString()};

        // Every result slot exists before the threads start, so the vector is never resized while
        // threads write their own elements.
        std::vector<WriterResult> results(writers);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int w = 0; w < writers; ++w)
            threads.emplace_back(QThread::create([&server, &results, w] { writeEntries(server, w, results[w]); }));
        for (auto &thread : threads)
            thread->start();
        for (auto &thread : threads)
            QVERIFY(thread->wait(120000));

        QSet<qint64> keys;
        for (const WriterResult &result : results) {
            // Problems are compared first, so a failed writer shows its own message rather than
            // only a wrong count.
            QCOMPARE(result.problems, QStringList());
            QCOMPARE(result.keys.size(), EntriesPerWriter);
            for (qint64 key : result.keys)
                keys.insert(key);
        }
        // The set reaches writers × EntriesPerWriter only if no two saves got the same key.
        QCOMPARE(keys.size(), writers * EntriesPerWriter);
        QSqlQuery check(database.connection());
        QVERIFY(check.exec(QStringLiteral("select count(*), count(distinct Uren_opmerkingen) from urenregistratie")));
        QVERIFY(check.next());
        QCOMPARE(check.value(0).toInt(), writers * EntriesPerWriter);
        QCOMPARE(check.value(1).toInt(), writers * EntriesPerWriter);
        // One log row per reading, and writes add none.
        QVERIFY(check.exec(QStringLiteral("select count(*) from Query_log")) && check.next());
        QCOMPARE(check.value(0).toInt(), writers * EntriesPerWriter);
    }
};

VEK_TEST_CLASS(ServerWritersTest)
#include "ServerWritersTest.moc"
