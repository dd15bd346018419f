#include "CountingProxy.h"
#include "DatabaseFault.h"
#include "HourFixture.h"
#include "MariaDbTestServer.h"
#include "MessageText.h"
#include "ProgramData.h"
#include "TestRegistry.h"
#include "UnchangedRow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Piet's hour window on the test server, reached through a proxy that can cut the line.
struct WindowBehindAProxy
{
    HourFixture f;
    ProgramData data{f.program.db};
    std::unique_ptr<CountingProxy> proxy;

    bool open()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        if (!data.moveToServer(f.program.configuration))
            return false;
        proxy = std::make_unique<CountingProxy>(server.host, server.port.toInt());
        f.program.configuration.Hostname = QStringLiteral("127.0.0.1:%1").arg(proxy->port());
        const bool opened = f.open(QStringLiteral("Piet"));
        if (!opened)
            qWarning("%s", qPrintable(f.program.messages.lastText()));
        return opened;
    }
    // Begins a new entry, 18:00 to 19:30 with the remark "avond", not yet saved.
    void startEveningEntry()
    {
        f.click("BtnToevoegen1");
        f.typeTime("CB1", QStringLiteral("18:00"));
        f.typeTime("CB2", QStringLiteral("19:30"));
        QTest::keyClicks(f.control<QLineEdit>("Edit7"), QStringLiteral("avond"));
    }
    int eveningEntries()
    {
        return data.value(QStringLiteral("select count(*) from urenregistratie where Uren_opmerkingen = 'avond'"))
            .toInt();
    }
};

} // namespace

// The server restarts, or the line to it goes down for a while: the program goes on where it can and never
// loses what a person typed.
class LostConnectionTest : public QObject
{
    Q_OBJECT

private slots:
    // A reading opens the connection again by itself and goes on; the person notices nothing.
    void aReadingReconnectsByItself()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        WindowBehindAProxy w;
        QVERIFY(w.open());
        HourFixture &f = w.f;
        QVERIFY(w.data.exec(QStringLiteral(
            "insert into urenregistratie (Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot, Uren_fk_klant, "
            "Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen, Uren_datum_mysql) select Uren_fk_gebruiker, "
            "'12-03-2024', '09:00', '10:00', Uren_fk_klant, Uren_fk_project, Uren_fk_activiteit, 'later', "
            "'20240312' from urenregistratie limit 1")));

        w.proxy->cutConnections();
        f.click("SpeedButton5");
        QVERIFY(f.waitForRefresh());
        QCOMPARE(f.program.messages.messages.size(), 0);
        QCOMPARE(f.window->weekStart(), QDate(2024, 3, 11));
        QCOMPARE(f.listColumn(QStringLiteral("Uren_opmerkingen")), QStringList{QStringLiteral("later")});
    }

    // With the server away the person is told so, in plain words naming the server; the entry stays in the
    // fields as typed, nothing half is stored, and the next try, with the server back, saves it once.
    void aSaveWhileTheServerIsAwayKeepsTheEntry()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        WindowBehindAProxy w;
        QVERIFY(w.open());
        HourFixture &f = w.f;
        const int rows = w.data.count(QStringLiteral("urenregistratie"));
        w.startEveningEntry();

        w.proxy->setRefusing(true);
        w.proxy->cutConnections();
        f.click("BtnOpslaan1");
        QCOMPARE(f.program.messages.messages.size(), 1);
        const QString told = f.program.messages.lastText();
        QVERIFY2(told.startsWith(MessageText::fill(DatabaseFault::message(DatabaseFault::Kind::ServerAway), {})
                                     .section(QLatin1Char('\n'), 0, 0)),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("127.0.0.1:%1").arg(w.proxy->port())), qPrintable(told));
        QCOMPARE(f.control<QLineEdit>("Edit7")->text(), QStringLiteral("avond"));
        QVERIFY(f.control<QPushButton>("BtnOpslaan1")->isEnabled());
        QCOMPARE(w.data.count(QStringLiteral("urenregistratie")), rows);

        w.proxy->setRefusing(false);
        f.click("BtnOpslaan1");
        QCOMPARE(f.program.messages.messages.size(), 1);
        QCOMPARE(w.eveningEntries(), 1);
        QVERIFY(f.waitForRefresh());
        QVERIFY(f.listColumn(QStringLiteral("Uren_opmerkingen")).contains(QStringLiteral("avond")));
    }

    // The insert reaches the server, but its answer is lost with the line. The program looks whether it was
    // done before it stores anything: the entry is stored once, whether the server answers at once again or
    // only at the next try.
    void aSaveWhoseAnswerWasLostIsStoredOnce_data()
    {
        QTest::addColumn<bool>("serverStaysAway");
        QTest::newRow("the line comes back at once") << false;
        QTest::newRow("the server stays away for a while") << true;
    }
    void aSaveWhoseAnswerWasLostIsStoredOnce()
    {
        QFETCH(bool, serverStaysAway);
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        WindowBehindAProxy w;
        QVERIFY(w.open());
        HourFixture &f = w.f;
        w.startEveningEntry();

        w.proxy->setRefusing(serverStaysAway);
        w.proxy->loseNextAnswer();
        f.click("BtnOpslaan1");
        QCOMPARE(w.eveningEntries(), 1);
        if (serverStaysAway) {
            QCOMPARE(f.program.messages.messages.size(), 1);
            QCOMPARE(f.control<QLineEdit>("Edit7")->text(), QStringLiteral("avond"));
            w.proxy->setRefusing(false);
            f.click("BtnOpslaan1");
        }
        QCOMPARE(f.program.messages.messages.size(), serverStaysAway ? 1 : 0);
        QCOMPARE(w.eveningEntries(), 1);
        QVERIFY(f.waitForRefresh());
        QCOMPARE(f.window->state(), EntryState::Browse);
        QCOMPARE(f.listColumn(QStringLiteral("Uren_opmerkingen")).count(QStringLiteral("avond")), 1);
    }

    // With several nodes named, the program starts on the first that answers and, when the line to it goes
    // down, goes on on the next one.
    void theNextNodeTakesOver()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        HourFixture f;
        ProgramData data{f.program.db};
        QVERIFY(data.moveToServer(f.program.configuration));
        CountingProxy away(server.host, server.port.toInt()), first(server.host, server.port.toInt()),
            second(server.host, server.port.toInt());
        away.setRefusing(true);
        f.program.configuration.Hostname = QStringLiteral("127.0.0.1:%1,127.0.0.1:%2,127.0.0.1:%3")
                                               .arg(away.port())
                                               .arg(first.port())
                                               .arg(second.port());
        QVERIFY(f.open(QStringLiteral("Piet")));
        QVERIFY(first.requestCount() > 0);
        QCOMPARE(second.requestCount(), 0);

        first.setRefusing(true);
        first.cutConnections();
        f.click("SpeedButton5");
        QVERIFY(f.waitForRefresh());
        QCOMPARE(f.program.messages.messages.size(), 0);
        QCOMPARE(f.window->weekStart(), QDate(2024, 3, 11));
        QVERIFY(second.requestCount() > 0);
    }

    // A change of an entry as the line goes down: sent once more on the connection opened again, and only to
    // the entry as it was read. Cut before the request, it is saved without a word; done by the server with its
    // answer lost, the second one changes nothing and the person sees the entry as saved.
    void aChangeAsTheLineGoesDownIsDoneOnce_data()
    {
        QTest::addColumn<bool>("answerLost");
        QTest::addColumn<bool>("toldChangedMeanwhile");
        QTest::newRow("cut before the request") << false << false;
        QTest::newRow("answer lost") << true << true;
    }
    void aChangeAsTheLineGoesDownIsDoneOnce()
    {
        QFETCH(bool, answerLost);
        QFETCH(bool, toldChangedMeanwhile);
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        WindowBehindAProxy w;
        QVERIFY(w.open());
        HourFixture &f = w.f;
        const int entries = w.data.count(QStringLiteral("urenregistratie"));
        f.selectRow(0);
        const int key = f.currentRowKey();
        f.click("BtnWijzigen1");
        f.control<QLineEdit>("Edit7")->setText(QStringLiteral("gewijzigd"));

        if (answerLost)
            w.proxy->loseNextAnswer();
        else
            w.proxy->cutConnections();
        f.click("BtnOpslaan1");
        QCOMPARE(f.program.messages.messages.size(), toldChangedMeanwhile ? 1 : 0);
        if (toldChangedMeanwhile)
            QCOMPARE(f.program.messages.lastText(), UnchangedRow::ChangedMeanwhileMessage);
        QCOMPARE(
            w.data.value(QStringLiteral("select Uren_opmerkingen from urenregistratie where Uren_seqnr = %1").arg(key))
                .toString(),
            QStringLiteral("gewijzigd"));
        QCOMPARE(w.data.count(QStringLiteral("urenregistratie")), entries);
        QVERIFY(f.waitForRefresh());
        QVERIFY(f.listColumn(QStringLiteral("Uren_opmerkingen")).contains(QStringLiteral("gewijzigd")));
    }
};

VEK_TEST_CLASS(LostConnectionTest)
#include "LostConnectionTest.moc"
