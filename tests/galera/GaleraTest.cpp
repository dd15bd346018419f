#include "DatabaseConnection.h"
#include "GaleraTestCluster.h"
#include "HourFixture.h"
#include "ProgramData.h"
#include "ServerDatabase.h"
#include "SqlValues.h"
#include "Statement.h"
#include "TestRegistry.h"
#include "ToolProcess.h"
#include "UnchangedRow.h"

#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <thread>

namespace {

// A connection of the test's own to one node, on the thread that opens it, as another copy of the program on that
// node would use it.
class NodeConnection
{
public:
    NodeConnection(const MariaDbTestServer &node, const QString &database)
        : m_name(QStringLiteral("galera-node-%1-%2").arg(node.port).arg(quintptr(this)))
    {
        node.open(m_name, node.user, node.password, database);
    }
    ~NodeConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool exec(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (query.exec(sql))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return false;
    }
    QVariant value(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }

private:
    QString m_name;
};

// Starts the nodes a test killed again when it ends, whatever its outcome, so the next test finds the cluster whole.
struct ClusterMadeWholeAgain
{
    const GaleraTestCluster &cluster;
    ~ClusterMadeWholeAgain()
    {
        if (!cluster.startAgain())
            qWarning("the test cluster could not be made whole again");
    }
};

// Piet's hour window on the program's database on the cluster, which the tool made through the first node; the
// program is pointed at `address`.
struct WindowOnTheCluster
{
    GaleraTestCluster cluster = GaleraTestCluster::fromEnvironment();
    HourFixture f;
    ProgramData data{f.program.db, cluster.node(1)};

    bool open(const QString &address)
    {
        if (!data.moveToServer(f.program.configuration))
            return false;
        f.program.configuration.Hostname = address;
        const bool opened = f.open(QStringLiteral("Piet"));
        if (!opened)
            qWarning("%s", qPrintable(f.program.messages.lastText()));
        return opened;
    }
    const QString &database() const { return f.program.configuration.Catalog; }
    void selectEntry(int key)
    {
        for (int row = 0; f.currentRowKey() != key && row < f.listColumn(QStringLiteral("Uren_seqnr")).size(); ++row)
            f.selectRow(row);
    }
};

// What Piet does first after his node went down.
enum NextAction { Reading, Change, NewEntry };

} // namespace

// The program on a Galera cluster whose three nodes all take writes: people on different nodes work on the same
// data, and a node may go at any moment.
class GaleraTest : public QObject
{
    Q_OBJECT

private slots:
    // Each node hands out keys of its own (its offset in steps of three); the key the program reads back after an
    // insert is that of its own row, whichever node it is on, and no key is given twice.
    void keysReadBackStayRightAcrossNodes()
    {
        const GaleraTestCluster cluster = GaleraTestCluster::fromEnvironment();
        VEK_REQUIRE_GALERA(cluster);
        ServerDatabase database(cluster.node(0));
        const ToolRun made = runTool({QStringLiteral("create"), database.address(), QStringLiteral("--shared-account")},
                                     database.toolEnvironment());
        QVERIFY2(made.exitCode == 0, qPrintable(made.output));
        DatabaseConnection first, second;
        QVERIFY(first.connectServer({cluster.nodes[0], database.name(), cluster.user, cluster.password, QString()}));
        QVERIFY(second.connectServer({cluster.nodes[1], database.name(), cluster.user, cluster.password, QString()}));

        QHash<qint64, QString> given;
        for (int round = 0; round < 5; ++round) {
            for (DatabaseConnection *connection : {&first, &second}) {
                const QString name = QStringLiteral("%1 %2").arg(connection->name()).arg(round);
                Statement insert(connection->name());
                insert.add(
                    QStringLiteral("insert into klanten (Klnt_naam_org) values (%1)").arg(SqlValues::QuotedText(name)));
                insert.exec();
                QVERIFY2(!given.contains(insert.insertedKey()), "a key was given twice");
                given.insert(insert.insertedKey(), name);
            }
        }
        NodeConnection third(cluster.node(2), database.name());
        for (auto key = given.cbegin(); key != given.cend(); ++key)
            QCOMPARE(
                third.value(QStringLiteral("select Klnt_naam_org from klanten where Klnt_seqnr = %1").arg(key.key()))
                    .toString(),
                key.value());
    }

    // Piet changes an entry on the second node while another copy of the program changes the same entry on the
    // first node at the same moment (a third connection holds the row, so that both changes are under way
    // together). The cluster lets the first commit win; Piet is told in the program's words that the entry was
    // changed meanwhile and sees the stored version; nothing is lost or stored twice.
    void oneEntryChangedOnTwoNodesAtOnce()
    {
        WindowOnTheCluster w;
        VEK_REQUIRE_GALERA(w.cluster);
        QVERIFY(w.open(w.cluster.nodes[1]));
        HourFixture &f = w.f;
        const int entries = w.data.count(QStringLiteral("urenregistratie"));
        w.selectEntry(f.tuesdayMorning);
        QCOMPARE(f.currentRowKey(), f.tuesdayMorning);
        f.click("BtnWijzigen1");
        f.control<QLineEdit>("Edit7")->setText(QStringLiteral("Piets versie"));

        NodeConnection holder(w.cluster.node(1), w.database());
        QVERIFY(holder.exec(QStringLiteral("start transaction")));
        QVERIFY(holder.exec(QStringLiteral("update urenregistratie set Uren_opmerkingen = 'vastgehouden' where "
                                           "Uren_seqnr = %1")
                                .arg(f.tuesdayMorning)));
        bool otherSaved = false;
        std::thread otherCopy([&] {
            QThread::msleep(300);
            NodeConnection other(w.cluster.node(0), w.database());
            otherSaved = other.exec(QStringLiteral("update urenregistratie set Uren_opmerkingen = 'andere versie' "
                                                   "where Uren_seqnr = %1")
                                        .arg(f.tuesdayMorning));
        });
        f.click("BtnOpslaan1"); // waits for the row until the other node's change has been committed
        otherCopy.join();
        holder.exec(QStringLiteral("rollback"));

        QVERIFY(otherSaved);
        QCOMPARE(f.program.messages.messages.size(), 1);
        QCOMPARE(f.program.messages.lastText(), UnchangedRow::ChangedMeanwhileMessage);
        QCOMPARE(w.data
                     .value(QStringLiteral("select Uren_opmerkingen from urenregistratie where Uren_seqnr = %1")
                                .arg(f.tuesdayMorning))
                     .toString(),
                 QStringLiteral("andere versie"));
        QCOMPARE(w.data.count(QStringLiteral("urenregistratie")), entries);
        QVERIFY(f.waitForRefresh());
        QVERIFY(f.listColumn(QStringLiteral("Uren_opmerkingen")).contains(QStringLiteral("andere versie")));
    }

    // The node Piet's program works on is gone; the program goes on on the next node at Piet's next action, be
    // it a reading, a change or a new entry, without a message; the change is stored, the new entry once.
    void aKilledNodeIsLeftForTheNext_data()
    {
        QTest::addColumn<int>("next");
        QTest::newRow("the next action reads") << int(Reading);
        QTest::newRow("the next action changes an entry") << int(Change);
        QTest::newRow("the next action saves a new entry") << int(NewEntry);
    }
    void aKilledNodeIsLeftForTheNext()
    {
        QFETCH(int, next);
        WindowOnTheCluster w;
        VEK_REQUIRE_GALERA(w.cluster);
        QVERIFY(w.open(w.cluster.address()));
        HourFixture &f = w.f;
        const ClusterMadeWholeAgain restart{w.cluster};
        if (next == Change) {
            w.selectEntry(f.tuesdayMorning);
            f.click("BtnWijzigen1");
            f.control<QLineEdit>("Edit7")->setText(QStringLiteral("gewijzigd"));
        }

        QVERIFY(w.cluster.kill(0));
        if (next == Change) {
            f.click("BtnOpslaan1");
            QCOMPARE(f.program.messages.messages.size(), 0);
            QCOMPARE(w.data
                         .value(QStringLiteral("select Uren_opmerkingen from urenregistratie where Uren_seqnr = %1")
                                    .arg(f.tuesdayMorning))
                         .toString(),
                     QStringLiteral("gewijzigd"));
            return;
        }
        if (next == Reading) {
            f.click("SpeedButton5");
            QVERIFY(f.waitForRefresh());
            QCOMPARE(f.window->weekStart(), QDate(2024, 3, 11));
            QCOMPARE(f.program.messages.messages.size(), 0);
        }
        f.click("BtnToevoegen1");
        f.typeTime("CB1", QStringLiteral("18:00"));
        f.typeTime("CB2", QStringLiteral("19:30"));
        QTest::keyClicks(f.control<QLineEdit>("Edit7"), QStringLiteral("avond"));
        f.click("BtnOpslaan1");
        QCOMPARE(f.program.messages.messages.size(), 0);
        QCOMPARE(w.data.value(QStringLiteral("select count(*) from urenregistratie where Uren_opmerkingen = 'avond'"))
                     .toInt(),
                 1);
        QVERIFY(f.waitForRefresh());
        QVERIFY(f.listColumn(QStringLiteral("Uren_opmerkingen")).contains(QStringLiteral("avond")));
    }
};

VEK_TEST_CLASS(GaleraTest)
#include "GaleraTest.moc"
