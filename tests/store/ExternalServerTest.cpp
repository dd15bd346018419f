/*
 * Data-driven tests of ExternalServer: split turns one typed address into an optional host and
 * port, and nodes turns a comma-separated list into an optional list of such pairs. A refused
 * address or list gives no value at all, never a partial result. Rows cover bare hosts, IPv6 with
 * and without brackets, the port range and malformed ports.
 */
#include "ExternalServer.h"
#include "TestRegistry.h"

#include <QtTest>

// The server address of the settings, as a person types it.
class ExternalServerTest : public QObject
{
    Q_OBJECT

private slots:
    void addressSplitsIntoHostAndPort_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port"); // 0: the client library's default
        QTest::newRow("bare host") << "db.example.org" << true << "db.example.org" << 0;
        QTest::newRow("host and port") << "db.example.org:3307" << true << "db.example.org" << 3307;
        QTest::newRow("spaces around") << "  10.0.0.5:3306 " << true << "10.0.0.5" << 3306;
        // An empty address is accepted, with an empty host and port 0.
        QTest::newRow("empty") << "" << true << "" << 0;
        // An unbracketed address with several colons is taken whole as the host, so none of its
        // colons starts a port.
        QTest::newRow("bare IPv6") << "fe80::1" << true << "fe80::1" << 0;
        QTest::newRow("IPv6 in brackets") << "[::1]" << true << "::1" << 0;
        QTest::newRow("IPv6 with port") << "[::1]:33061" << true << "::1" << 33061;
        QTest::newRow("highest port") << "h:65535" << true << "h" << 65535;
        // Port 0 is refused when written, even though 0 in the port column means no port was
        // given; only 1 to 65535 pass, as the next rows show.
        QTest::newRow("port 0") << "h:0" << false << "" << 0;
        QTest::newRow("port too high") << "h:65536" << false << "" << 0;
        QTest::newRow("port with sign") << "h:+3306" << false << "" << 0;
        QTest::newRow("port not a number") << "h:mysql" << false << "" << 0;
        QTest::newRow("colon without port") << "h:" << false << "" << 0;
        QTest::newRow("unclosed bracket") << "[::1:3306" << false << "" << 0;
        // After a closing bracket only a colon and a port may follow.
        QTest::newRow("text after bracket") << "[::1]3306" << false << "" << 0;
    }
    void addressSplitsIntoHostAndPort()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QFETCH(QString, host);
        QFETCH(int, port);
        const auto split = ExternalServer::split(address);
        QCOMPARE(split.has_value(), valid);
        // Host and port are only compared for accepted addresses; a refused one has none.
        if (!valid)
            return;
        QCOMPARE(split->host, host);
        QCOMPARE(split->port, port);
    }

    // A cluster's nodes, named one after another.
    void addressNamesEveryNode_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("nodes"); // host|port of each node, separated by blanks; "-" when refused
        QTest::newRow("one node") << "db:3307"
                                  << "db|3307";
        // An empty list still names one node, with an empty host and port 0.
        QTest::newRow("empty: the library's choice") << ""
                                                     << "|0";
        // Blanks around each node are trimmed, and a node without a port gets 0.
        QTest::newRow("three nodes") << "n1:3307, n2 ,[::1]:3309"
                                     << "n1|3307 n2|0 ::1|3309";
        // A single empty, trailing or badly formed node refuses the whole list.
        QTest::newRow("an empty place") << "n1,,n3"
                                        << "-";
        QTest::newRow("ending in a comma") << "n1,"
                                           << "-";
        QTest::newRow("a bad port in the list") << "n1,n2:0"
                                                << "-";
    }
    void addressNamesEveryNode()
    {
        QFETCH(QString, address);
        const auto nodes = ExternalServer::nodes(address);
        QStringList named;
        // value_or gives an empty vector for a refused list, so the loop runs on both outcomes.
        for (const ExternalServer::HostAndPort &node : nodes.value_or(QVector<ExternalServer::HostAndPort>()))
            named << QStringLiteral("%1|%2").arg(node.host).arg(node.port);
        // "-" keeps a refused list apart from an accepted one, and QTEST compares the result with
        // the row's "nodes" column.
        QTEST(nodes ? named.join(QLatin1Char(' ')) : QStringLiteral("-"), "nodes");
    }
};

VEK_TEST_CLASS(ExternalServerTest)
#include "ExternalServerTest.moc"
