#include "Clock.h"
#include "HostileInputs.h"
#include "HourFixture.h"
#include "MariaDbTestServer.h"
#include "MissingHoursFixture.h"
#include "PersonAtTheBox.h"
#include "ProgramData.h"
#include "TFormUrenregistratie.h"
#include "TestRegistry.h"
#include "UnchangedRow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// The hour window on a shared MariaDB server, used as a person uses it, with a second copy of the program
// working on the same server database.
class HourServerTest : public QObject
{
    Q_OBJECT

private slots:
    void aDayIsRegisteredAndDeletedOnTheServer()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        HourFixture f;
        ProgramData server(f.program.db);
        QVERIFY(server.moveToServer(f.program.configuration));
        QVERIFY(f.open(QStringLiteral("Piet")));
        QCOMPARE(f.listColumn("Uren_opmerkingen"), (QStringList{"ochtend", "middag"}));
        const auto dayTotal = [&f] {
            // The week's day totals, Monday's (Label15) to Sunday's (Label21).
            QStringList totals;
            for (int label = 15; label <= 21; ++label)
                totals << f.label(qPrintable(QStringLiteral("Label%1").arg(label)));
            return totals;
        };
        const QStringList totalBefore = dayTotal();

        f.click("BtnToevoegen1");
        f.typeTime("CB2", QStringLiteral("18:30"));
        QTest::keyClicks(f.control<QLineEdit>("Edit7"), QStringLiteral("avond"));
        f.click("BtnOpslaan1");
        QVERIFY(f.program.messages.messages.isEmpty());
        QCOMPARE(f.listColumn("Uren_opmerkingen"), (QStringList{"ochtend", "middag", "avond"}));
        QCOMPARE(f.window->currentKey(),
                 server.value("select Uren_seqnr from urenregistratie where Uren_opmerkingen = 'avond'").toInt());
        QCOMPARE(server.value("select Uren_tijd_tot from urenregistratie where Uren_opmerkingen = 'avond'").toString(),
                 QStringLiteral("18:30"));
        QVERIFY(f.waitForRefresh());
        QVERIFY(dayTotal() != totalBefore);
        // Every opening was logged in the server's statement log, emptied at the start.
        QVERIFY(server.value("select count(*) from Query_log").toInt() > 0);

        PersonAtTheBox person(300);
        const int rows = server.count("urenregistratie");
        f.click("BtnVerwijderen1");
        QCOMPARE(person.texts, QStringList{"Zeker weten?"});
        QCOMPARE(server.count("urenregistratie"), rows - 1);
        QCOMPARE(server.value("select count(*) from urenregistratie where Uren_opmerkingen = 'avond'").toInt(), 0);
    }

    // The copy of the previous week in one transaction on the server, with the same weighing as on a file.
    // The running timer on the server: started, and stopped into an entry, with the timer's row gone.
    void aTimerRunsOnTheServer()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        HourFixture f;
        ProgramData server(f.program.db);
        QVERIFY(server.moveToServer(f.program.configuration));
        QVERIFY(f.open(QStringLiteral("Piet")));
        QVERIFY(f.control<QWidget>("BtnStart")->isEnabled());
        Clock::setFixed(QDateTime(HourFixture::Today, QTime(9, 0, 30)));
        f.click("BtnStart");
        QCOMPARE(server.value("select Timer_tijd_van from lopende_timers").toString(), QStringLiteral("09:00"));
        QCOMPARE(server.count("urenregistratie"), 2);
        Clock::setFixed(QDateTime(HourFixture::Today, QTime(9, 45)));
        f.click("BtnStop");
        QVERIFY(f.program.messages.messages.isEmpty());
        QCOMPARE(server.count("lopende_timers"), 0);
        QCOMPARE(server.value("select Uren_tijd_tot from urenregistratie where Uren_tijd_van = '09:00'").toString(),
                 QStringLiteral("09:45"));
        QCOMPARE(f.listColumn("Uren_tijd_van"), (QStringList{"08:00", "13:00", "09:00"}));
    }

    void thePreviousWeekIsCopiedOnTheServer()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        HourFixture f;
        f.fillPreviousWeek();
        ProgramData server(f.program.db);
        QVERIFY(server.moveToServer(f.program.configuration));
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.copyPreviousWeek();
        QCOMPARE(
            f.program.messages.lastText(),
            QStringLiteral("Van de vorige week zijn 3 registraties gekopieerd en 3 overgeslagen: 1 omdat die dag "
                           "al uren heeft, 2 omdat de klant, het project of de activiteit niet meer gekoppeld is."));
        QCOMPARE(server
                     .value("select group_concat(concat(Uren_datum, ' ', Uren_tijd_van, ' ', Uren_opmerkingen) "
                            "order by Uren_datum_mysql, Uren_tijd_van separator '|') from urenregistratie "
                            "where Uren_datum_mysql >= '20240304'")
                     .toString(),
                 QStringLiteral("04-03-2024 08:00 maandag|05-03-2024 08:00 ochtend|05-03-2024 13:00 middag|"
                                "08-03-2024 13:00 it's \"vrijdag\"|10-03-2024 07:00 zondag"));
        QCOMPARE(f.listColumn("Uren_opmerkingen"),
                 (QStringList{"maandag", "ochtend", "middag", "it's \"vrijdag\"", "zondag"}));
        QVERIFY(f.waitForRefresh());
        QCOMPARE(f.label("Label19"), QStringLiteral("04:30"));
    }

    // As on the local file: a row changed or deleted by another copy since it was read is not overwritten, and a
    // save that changes nothing is not taken for someone else's change.
    void anEntryChangedOrDeletedMeanwhile_data()
    {
        QTest::addColumn<bool>("deleteHere");
        QTest::addColumn<QString>("there"); // what the other copy does; empty: nothing
        QTest::addColumn<bool>("refused");
        QTest::newRow("saved here unchanged") << false << QString() << false;
        QTest::newRow("saved here, changed there")
            << false << "update urenregistratie set Uren_opmerkingen = 'door een ander' where Uren_seqnr = %1" << true;
        QTest::newRow("saved here, deleted there")
            << false << "delete from urenregistratie where Uren_seqnr = %1" << true;
        QTest::newRow("deleted here, changed there")
            << true << "update urenregistratie set Uren_tijd_tot = '17:15' where Uren_seqnr = %1" << true;
    }
    void anEntryChangedOrDeletedMeanwhile()
    {
        QFETCH(bool, deleteHere);
        QFETCH(QString, there);
        QFETCH(bool, refused);
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        HourFixture f;
        ProgramData server(f.program.db);
        QVERIFY(server.moveToServer(f.program.configuration));
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.selectRow(1);
        if (!deleteHere) {
            f.click("BtnWijzigen1");
            f.typeTime("CB2", QStringLiteral("17:00")); // typed again as it was: the row's values stay the same
        }
        if (!there.isEmpty())
            QVERIFY(server.exec(there.arg(f.tuesdayAfternoon)));
        const int rows = server.count("urenregistratie");
        PersonAtTheBox person(300);
        f.click(deleteHere ? "BtnVerwijderen1" : "BtnOpslaan1");

        const QStringList expected = deleteHere ? QStringList{"Zeker weten?", UnchangedRow::ChangedMeanwhileMessage}
                                     : refused  ? QStringList{UnchangedRow::ChangedMeanwhileMessage}
                                                : QStringList();
        QCOMPARE(person.texts, expected);
        QCOMPARE(server.count("urenregistratie"), rows);
        QCOMPARE(f.window->state(), EntryState::Browse);
        QVERIFY(f.waitForRefresh());
    }

    // Texts reach the server as typed: quotes, backslashes (which MariaDB would otherwise read as escapes),
    // statement fragments, line breaks and characters beyond the basic plane.
    void typedTextsAreStoredAsTyped_data() { HostileInputs::addRows(); }
    void typedTextsAreStoredAsTyped()
    {
        QFETCH(int, index);
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        const QString text = HostileInputs::all().at(index);
        HourFixture f;
        ProgramData server(f.program.db);
        QVERIFY(server.moveToServer(f.program.configuration));
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.click("BtnToevoegen1");
        f.typeTime("CB2", QStringLiteral("18:30"));
        HostileInputs::enter(f.control<QLineEdit>("Edit7"), text);
        const QString typed = f.control<QLineEdit>("Edit7")->text();
        f.click("BtnOpslaan1");
        QVERIFY(f.program.messages.messages.isEmpty());
        // Compared as stored bytes: Qt's client drops a byte order mark at the start of a text it reads.
        QCOMPARE(server
                     .value(QStringLiteral("select hex(Uren_opmerkingen) from urenregistratie where Uren_seqnr = %1")
                                .arg(f.window->currentKey()))
                     .toString(),
                 QString::fromLatin1(typed.toUtf8().toHex().toUpper()));
        QCOMPARE(server.count("urenregistratie"), 3);
    }

    // Who is missing hours in a week, counted on the server as on a file.
    void whoIsMissingHoursOnTheServer()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        MissingHoursFixture f;
        ProgramData server(f.program.db);
        QVERIFY(server.moveToServer(f.program.configuration));
        QVERIFY(f.openMissing(QStringLiteral("Marie")));
        QCOMPARE(f.rows(), MissingHoursFixture::PreviousWeekRows);
        QTest::mouseClick(f.missing->findChild<QAbstractButton *>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
        QCOMPARE(f.rows(), MissingHoursFixture::FixtureWeekRows);
        QVERIFY(f.program.messages.messages.isEmpty());
    }
};

VEK_TEST_CLASS(HourServerTest)
#include "HourServerTest.moc"
