#include "CountingProxy.h"
#include "MariaDbTestServer.h"
#include "ProgramData.h"
#include "RunningProgram.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

// How the program reaches the test server, which offers TLS with a certificate for 127.0.0.1 and localhost.
enum class Line {
    Direct,       // to 127.0.0.1, the name in the certificate
    OtherAddress, // to 127.0.0.2: the same server, but not the address its certificate names
    TlsHidden,    // through a machine in between that hides the server's offer of TLS
};

// The TLS cipher of the program's session, as the server sees it; empty when the session is not encrypted.
QString sessionCipher(RunningProgram &program)
{
    QSqlQuery query(program.main().connection().database());
    if (!query.exec(QStringLiteral("show session status like 'Ssl_cipher'")) || !query.next())
        return QString();
    return query.value(1).toString();
}

} // namespace

// With the certificate of the server's authority in the settings, the program talks to the server only over TLS,
// and only to a server that proves with a certificate of that authority to be the host it was opened to. A server
// that does not is refused at the start, before anything is read or written, with a message that says why.
class ServerTlsTest : public QObject
{
    Q_OBJECT

private slots:
    void theServerMustProveWhoItIs_data()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        QTest::addColumn<QString>("authority");
        QTest::addColumn<Line>("line");
        QTest::addColumn<QString>("refusal"); // the message's first words; empty: the program starts
        QTest::newRow("signed by the authority, for this address") << server.tlsAuthority << Line::Direct << QString();
        QTest::newRow("signed by another authority")
            << server.otherAuthority << Line::Direct
            << QStringLiteral("Het certificaat van de server 127.0.0.1:%1 is niet ondertekend door de "
                              "certificaatautoriteit %2 uit de instellingen")
                   .arg(server.port, server.otherAuthority);
        QTest::newRow("for another address")
            << server.tlsAuthority << Line::OtherAddress
            << QStringLiteral("Het certificaat van de server 127.0.0.2:%1 is voor een andere naam uitgegeven");
        QTest::newRow("TLS hidden on the way")
            << server.tlsAuthority << Line::TlsHidden
            << QStringLiteral("De server 127.0.0.1:%1 biedt geen versleutelde verbinding (TLS) aan");
        QTest::newRow("the authority's file missing")
            << QStringLiteral("/nonexistent/ca.pem") << Line::Direct
            << QStringLiteral("Het certificaat van de certificaatautoriteit /nonexistent/ca.pem uit de instellingen "
                              "kan niet worden gelezen.");
    }

    void theServerMustProveWhoItIs()
    {
        QFETCH(QString, authority);
        QFETCH(Line, line);
        QFETCH(QString, refusal);
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        RunningProgram program;
        ProgramData data(program.db);
        QVERIFY(data.moveToServer(program.configuration));

        std::unique_ptr<CountingProxy> proxy;
        if (line != Line::Direct) {
            const QString listenOn = line == Line::OtherAddress ? QStringLiteral("127.0.0.2") : server.host;
            proxy = std::make_unique<CountingProxy>(server.host, server.port.toInt(), std::chrono::milliseconds{},
                                                    listenOn);
            QVERIFY(proxy->port() > 0);
            if (line == Line::TlsHidden)
                proxy->hideTls();
            program.configuration.Hostname = QStringLiteral("%1:%2").arg(listenOn).arg(proxy->port());
            refusal = refusal.arg(proxy->port());
        } else {
            program.configuration.Hostname = QStringLiteral("%1:%2").arg(server.host, server.port);
        }
        program.configuration.SslCa = authority;
        program.start(refusal.isEmpty());

        if (refusal.isEmpty()) {
            QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
            QVERIFY(!sessionCipher(program).isEmpty());
            QVERIFY(program.login(DatabaseOptions::DefaultAdminName, DatabaseOptions::DefaultAdminPassword));
            return;
        }
        QTRY_VERIFY(!program.messages.messages.isEmpty());
        QVERIFY2(program.messages.lastText().startsWith(refusal), qPrintable(program.messages.lastText()));
        QVERIFY(program.messages.lastText().contains(program.configurationPath()));
        QVERIFY(!program.child(QStringLiteral("TFormAanmelden")));
        QVERIFY(!program.main().connection().isOpen());
        // Nothing of the program's own was asked of the refused server, not even its session's settings (readable
        // on the plain line); only what Qt's driver sends while it opens a connection (the character set, the
        // database, a probe of prepared statements).
        if (line == Line::TlsHidden)
            for (const QString &request : proxy->requests())
                QVERIFY2(!request.contains(QLatin1String("sql_mode")) && !request.contains(QLatin1String("from ")),
                         qPrintable(request));
    }
};

VEK_TEST_CLASS(ServerTlsTest)
#include "ServerTlsTest.moc"
