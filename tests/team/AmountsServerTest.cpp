/*
 * Runs the amounts report once on the database file and once after the same data have moved to the
 * MariaDB test server, and requires identical page texts. The helper logs in as manager, fills the
 * period in the report window and collects every page in order. The file run's grand total is
 * first checked against a sum taken straight from the database, so the server comparison rests on
 * a known figure.
 */
#include "AmountTexts.h"
#include "Clock.h"
#include "MariaDbTestServer.h"
#include "PreparedReport.h"
#include "ProgramData.h"
#include "ReportWindow.h"
#include "RunningProgram.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Every page of the amounts report over a period for all customers, run through its window as a manager does.
QStringList amountsReport(RunningProgram &program, const QDate &from, const QDate &to)
{
    // A failed step returns a one-item list naming it, so the caller's comparisons fail with that
    // reason in view instead of crashing.
    if (!program.login(QStringLiteral("beheerder"), QStringLiteral("welkom")))
        return {QStringLiteral("no login")};
    program.main().action(QStringLiteral("OmzetPerKlantProject"))->trigger();
    auto *window = qobject_cast<ReportWindow *>(program.child(QStringLiteral("TFormOmzetPerKlantProject")));
    if (!window)
        return {QStringLiteral("no window")};
    window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(from);
    window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(to);
    window->findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BtnPreview")), Qt::LeftButton);
    // A null report means the preview produced none; the program's last message says why.
    const auto report = window->lastReport();
    if (!report)
        return {QStringLiteral("no report: ") + program.messages.lastText()};
    QStringList texts;
    for (int page = 0; page < report->pageCount(); ++page)
        texts << report->pageTexts(page);
    return texts;
}

} // namespace

// The amounts report on a shared MariaDB server: the same figures as from the file, to the cent.
class AmountsServerTest : public QObject
{
    Q_OBJECT

private slots:
    // Undoes the fixed clock after each test function so later tests see the real time.
    void cleanup() { Clock::useSystem(); }

    void theServerReportsTheFilesFigures()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        // The moment of printing stands on every page: both runs print at the same one.
        Clock::setFixed(QDateTime(QDate::currentDate(), QTime(12, 0)));
        DatabaseOptions options;
        // The fixed seed makes the generated entries the same on every run.
        options.generated.users = 6;
        options.generated.entries = 480;
        options.generated.seed = 7;
        RunningProgram program(options);
        const QDate to = QDate::currentDate();
        const QDate from = to.addDays(-14);

        program.start();
        const QStringList onFile = amountsReport(program, from, to);
        // The grand total of the amounts as the file's database sums the lines, each rounded once.
        const qint64 cents =
            program.db
                .value(QStringLiteral("select sum(line) from (select round(sum((strftime('%s', Uren_tijd_tot) - "
                                      "strftime('%s', Uren_tijd_van)) / 60) * Act_tarief_verk * 100 / 60) as line "
                                      "from urenregistratie, activiteiten where Uren_fk_activiteit = Act_seqnr "
                                      "and Act_meetellen = 1 and Uren_datum_mysql between '%1' and '%2' "
                                      "group by Uren_fk_klant, Uren_fk_project, Act_seqnr, Uren_fk_gebruiker)")
                           .arg(from.toString(QStringLiteral("yyyyMMdd")), to.toString(QStringLiteral("yyyyMMdd"))))
                .toLongLong();
        // Each group of customer, project, activity and user yields minutes times rate times 100
        // over 60, rounded once: 90 minutes at rate 40 gives 6000 cents, €60.00. The yyyyMMdd
        // bounds compare as strings in date order. A positive sum shows the period holds counted
        // hours.
        QVERIFY(cents > 0);
        // The last "Totaal" is taken as the grand total, with its amount three items later;
        // value() gives an empty string past the end, so a short list fails the comparison.
        const qsizetype total = onFile.lastIndexOf(QStringLiteral("Totaal"));
        QVERIFY2(total >= 0, qPrintable(onFile.join(QLatin1Char('|'))));
        QCOMPARE(onFile.value(total + 3), AmountTexts::euros(double(cents) / 100.0));
        program.stop();

        ProgramData server(program.db);
        QVERIFY(server.moveToServer(program.configuration));
        program.start();
        const QStringList onServer = amountsReport(program, from, to);
        QVERIFY(program.main().connection().isServer());
        // Same data and same fixed clock, so every page, including the printing moment, must
        // match.
        QCOMPARE(onServer, onFile);
        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
    }
};

VEK_TEST_CLASS(AmountsServerTest)
#include "AmountsServerTest.moc"
