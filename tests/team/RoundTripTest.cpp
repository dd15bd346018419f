/*
 * Counts the requests the program sends to the MariaDB test server for each budgeted action and
 * compares each count with that action's budget. The hour fixture's data is first moved to the
 * server, and the program is then pointed at a counting proxy instead of the server, so every
 * request passes through it. The measure helper resets the proxy, runs one action and stores the
 * requests it saw under the action's name. Setup steps and the logins as other people between
 * measurements are counted under no action. At the end every action over its budget is listed
 * together with its requests, and the test fails once for all of them.
 */
#include "CountingProxy.h"
#include "HourFixture.h"
#include "MariaDbTestServer.h"
#include "PersonAtTheBox.h"
#include "ProgramData.h"
#include "ReportWindow.h"
#include "SettingsFixture.h"
#include "TestRegistry.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

namespace {

// An action of a person on the server and the number of requests it may wait for.
struct Budget
{
    QString action;
    // Inclusive upper bound: an action with exactly this many requests passes.
    int requests;
};

} // namespace

// A person working from home waits for every request the program sends to the server. The program's actions
// are counted through a proxy between it and the test server, each against its budget; the counts do not
// depend on timing, so this is a test, not a benchmark.
class RoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void everyActionKeepsToItsBudget()
    {
        const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
        VEK_REQUIRE_MARIADB(server);
        // Each action text must match the one passed to measure exactly; a name never measured
        // gets an empty list from sent.value, counts as zero requests and passes.
        const QList<Budget> budgets{
            {"login", 2},
            {"opening the hour window", 3},
            {"week change", 2},
            {"saving a new entry", 3},
            {"deleting an entry", 3},
            {"opening a search window", 2},
            {"opening a master-data window", 2},
            {"saving in a master-data window", 3},
            {"opening a link window", 2},
            {"previewing a report", 3},
            {"opening the missing-hours window", 1},
            {"another week of missing hours", 1},
        };
        HourFixture f;
        ProgramData data(f.program.db);
        QVERIFY(data.moveToServer(f.program.configuration));
        CountingProxy proxy(server.host, server.port.toInt());
        QVERIFY(proxy.port() > 0);
        // Set before start, so that even the first connection goes through the proxy and gets
        // counted.
        f.program.configuration.Hostname = QStringLiteral("127.0.0.1:%1").arg(proxy.port());
        f.program.start();

        QMap<QString, QStringList> sent;
        // Resetting first means only this action's requests are kept; measuring the same action
        // twice would keep only the later list.
        const auto measure = [&](const QString &action, const std::function<void()> &act) {
            proxy.reset();
            act();
            sent.insert(action, proxy.requests());
        };
        RunningProgram &program = f.program;
        measure("login", [&] {
            QVERIFY2(program.login(QStringLiteral("Piet"), HourFixture::Password),
                     qPrintable(program.messages.lastText()));
        });
        measure("opening the hour window", [&] {
            program.main().action(QStringLiteral("Rozuvadovazivad"))->trigger();
            f.window = qobject_cast<TFormUrenregistratie *>(program.child(QStringLiteral("TFormUrenregistratie")));
            QVERIFY(f.window && f.waitForRefresh());
        });
        measure("week change", [&] {
            f.click("SpeedButton5");
            QVERIFY(f.waitForRefresh());
        });
        // This click and its refresh happen between measurements, so their requests count toward
        // no budget.
        f.click("SpeedButton4");
        QVERIFY(f.waitForRefresh());

        f.click("BtnToevoegen1");
        f.typeTime("CB1", QStringLiteral("18:00"));
        f.typeTime("CB2", QStringLiteral("19:00"));
        measure("saving a new entry", [&] {
            f.click("BtnOpslaan1");
            QVERIFY(f.waitForRefresh());
        });
        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
        measure("deleting an entry", [&] {
            // The object lives only inside this lambda, so it exists only while the deletion is
            // being measured.
            const PersonAtTheBox person(50);
            f.click("BtnVerwijderen1");
            QVERIFY(f.waitForRefresh());
        });
        // The entry opened here is cancelled at BtnAnnuleren1 once the search window is closed,
        // and both steps are unmeasured.
        f.click("BtnToevoegen1");
        measure("opening a search window", [&] {
            f.click("SpeedButton1");
            QTRY_VERIFY(program.child(QStringLiteral("TFormZoeken")));
        });
        program.child(QStringLiteral("TFormZoeken"))->close();
        f.click("BtnAnnuleren1");

        // The master-data and link windows are measured as the default administrator, which needs
        // a fresh, unmeasured login.
        program.main().action(QStringLiteral("Afmelden"))->trigger();
        QVERIFY(program.login(DatabaseOptions::DefaultAdminName, DatabaseOptions::DefaultAdminPassword));
        QWidget *customers = nullptr;
        measure("opening a master-data window",
                [&] { QVERIFY((customers = openThrough(program, "Klanten", "TFormKlanten"))); });
        click(customers, "BtnToevoegen1");
        typeInto(customers, "Edit1", QStringLiteral("Gamma CV"));
        measure("saving in a master-data window", [&] { click(customers, "BtnOpslaan1"); });
        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
        measure("opening a link window",
                [&] { QVERIFY(openThrough(program, "GebruikersKlanten", "TFormGebruikersKlanten")); });

        program.main().action(QStringLiteral("Afmelden"))->trigger();
        // The report and the missing-hours windows are measured as Marie, again after an
        // unmeasured login.
        QVERIFY(program.login(QStringLiteral("Marie"), HourFixture::Password));
        auto *report = qobject_cast<ReportWindow *>(openThrough(program, "UrenPerGebruiker", "TFormUrenPerGebruiker"));
        QVERIFY(report);
        report->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2024, 1, 1));
        report->findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(QDate(2024, 12, 31));
        report->findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true); // every user
        measure("previewing a report", [&] {
            QTest::mouseClick(report->findChild<QPushButton *>(QStringLiteral("BtnPreview")), Qt::LeftButton);
            QVERIFY(report->lastReport());
        });
        QWidget *missing = nullptr;
        measure("opening the missing-hours window",
                [&] { QVERIFY((missing = openThrough(program, "OntbrekendeUren", "TFormOntbrekendeUren"))); });
        // Counted separately from opening, so this budget covers only switching the week in a
        // window that is already open.
        measure("another week of missing hours", [&] { click(missing, "SpeedButton2"); });
        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));

        QStringList over;
        for (const Budget &budget : budgets) {
            const QStringList requests = sent.value(budget.action);
            // For example, 3 requests against a budget of 3 passes, while 4 is added to the over
            // list.
            if (requests.size() <= budget.requests)
                continue;
            over << QStringLiteral("%1: %2 requests, budget %3")
                        .arg(budget.action)
                        .arg(requests.size())
                        .arg(budget.requests);
            // What was sent, a line each, for the one who mends it.
            for (const QString &request : requests)
                qInfo("  %s: %s", qPrintable(budget.action), qPrintable(request.simplified().left(150)));
        }
        // A single check after the loop, so one run reports every action over budget and not just
        // the first.
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral("; "))));
    }
};

VEK_TEST_CLASS(RoundTripTest)
#include "RoundTripTest.moc"
