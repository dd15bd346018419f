#include "ServerAddress.h"
#include "TestRegistry.h"

#include <QtTest>

class ServerAddressTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("nodes"); // host|port of each node, separated by blanks
        QTest::addColumn<QString>("database");
        QTest::newRow("all parts") << "mysql://vek@db.example.org:3307/uren"
                                   << "vek"
                                   << "db.example.org|3307"
                                   << "uren";
        QTest::newRow("default port") << "mysql://vek@10.0.0.5/uren_2026"
                                      << "vek"
                                      << "10.0.0.5|3306"
                                      << "uren_2026";
        QTest::newRow("IPv6 host") << "mysql://vek@[::1]:3306/uren"
                                   << "vek"
                                   << "::1|3306"
                                   << "uren";
        QTest::newRow("user with an @, encoded") << "mysql://jan%40vek@host/uren"
                                                 << "jan@vek"
                                                 << "host|3306"
                                                 << "uren";
        QTest::newRow("three nodes of a cluster") << "mysql://vek@n1:3307,n2,[::1]:3309/uren"
                                                  << "vek"
                                                  << "n1|3307 n2|3306 ::1|3309"
                                                  << "uren";
    }
    void readsTheParts()
    {
        QFETCH(QString, text);
        ServerAddress address;
        QString error;
        QVERIFY2(ServerAddress::parse(text, address, error), qPrintable(error));
        QTEST(address.user, "user");
        QStringList nodes;
        for (const ExternalServer::HostAndPort &node : std::as_const(address.nodes))
            nodes << QStringLiteral("%1|%2").arg(node.host).arg(node.port);
        QTEST(nodes.join(QLatin1Char(' ')), "nodes");
        QTEST(address.database, "database");
    }

    void describesEveryNode()
    {
        ServerAddress address;
        QString error;
        QVERIFY(ServerAddress::parse(QStringLiteral("mysql://vek@n1,[::1]:3309/uren"), address, error));
        QCOMPARE(address.describe(), QStringLiteral("vek@n1:3306,[::1]:3309/uren"));
    }

    void refusesMalformedAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("other scheme") << "postgres://vek@host/uren"
                                      << "does not begin with mysql://";
        QTest::newRow("no user") << "mysql://host:3306/uren"
                                 << "names no user";
        QTest::newRow("empty user") << "mysql://@host/uren"
                                    << "names no user";
        QTest::newRow("password in the address") << "mysql://vek:geheim@host/uren"
                                                 << "holds a password";
        QTest::newRow("empty password in the address") << "mysql://vek:@host/uren"
                                                       << "holds a password";
        QTest::newRow("no host") << "mysql://vek@/uren"
                                 << "names no server";
        QTest::newRow("port not a number") << "mysql://vek@host:abc/uren"
                                           << "is malformed";
        QTest::newRow("port too high") << "mysql://vek@host:65536/uren"
                                       << "is malformed";
        QTest::newRow("port 0") << "mysql://vek@host:0/uren"
                                << "port 0";
        QTest::newRow("no database") << "mysql://vek@host:3306"
                                     << "names no database";
        QTest::newRow("empty database") << "mysql://vek@host/"
                                        << "names no database";
        QTest::newRow("database with a backquote") << "mysql://vek@host/ur`en"
                                                   << "is malformed";
        QTest::newRow("database with an encoded quote") << "mysql://vek@host/ur%27en"
                                                        << "names no database";
        QTest::newRow("database with a blank") << "mysql://vek@host/ur%20en"
                                               << "names no database";
        QTest::newRow("database with a slash") << "mysql://vek@host/uren/x"
                                               << "names no database";
        QTest::newRow("database name too long") << "mysql://vek@host/" + QString(65, 'u') << "longer than 64";
        QTest::newRow("query after the name") << "mysql://vek@host/uren?ssl=1"
                                              << "has more after";
        QTest::newRow("empty node in a list") << "mysql://vek@n1,,n3/uren"
                                              << "names a malformed server \"\"";
        QTest::newRow("node with a bad port") << "mysql://vek@n1,n2:99999/uren"
                                              << "names a malformed server \"n2:99999\"";
        QTest::newRow("list ending in a comma") << "mysql://vek@n1,/uren"
                                                << "names a malformed server";
    }
    void refusesMalformedAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        ServerAddress address;
        QString error;
        QVERIFY(!ServerAddress::parse(text, address, error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("mysql://USER@HOST:PORT/NAME")), qPrintable(error));
    }
};

VEK_TEST_CLASS(ServerAddressTest)
#include "ServerAddressTest.moc"
