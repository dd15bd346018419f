#include "AmountTexts.h"
#include "Clock.h"
#include "DateTexts.h"
#include "OmzetPerKlantProjectReport.h"
#include "ReportFixture.h"
#include "ReportPreviewWindow.h"
#include "RunningProgram.h"
#include "Screenshots.h"
#include "TFormMain.h"
#include "TFormOmzetPerKlantProject.h"
#include "TestRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>

using namespace ReportFixture;

namespace {

const QString Manager = QStringLiteral("beheerder");
const QString ManagerPassword = QStringLiteral("welkom");

// A figure of the report as it is shown, from whole cents.
QString money(qint64 cents)
{
    return AmountTexts::euros(double(cents) / 100.0);
}

// The five figures of a line or a total as the report shows them: hours, decimal hours, amount, cost, margin.
QStringList shownFigures(qint64 minutes, qint64 amount, qint64 cost)
{
    return {
        QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0')),
        AmountTexts::decimal(double(minutes) / 60.0), money(amount), money(cost), money(amount - cost)};
}

// The texts of a band instance.
QStringList bandTexts(const PreparedReport &report, const BandInstance &band)
{
    QStringList texts;
    for (const PlacedItem &item : band.items)
        if (item.object->kind == ReportObject::Kind::Text)
            texts << report.itemLines(item, 0).join(QLatin1Char('\n'));
    return texts;
}

// The texts of every group footer of a level, in order, each joined into one line.
QStringList footers(const PreparedReport &report, int level)
{
    QStringList found;
    for (int i = 0; i < report.instanceCount(); ++i) {
        const BandInstance band = report.instance(i);
        if (band.kind == BandInstance::Kind::GroupFooter && band.level == level)
            found << bandTexts(report, band).join(QLatin1Char('|'));
    }
    return found;
}

// The program logged in as the manager, with the amounts report open.
class AmountsProgram
{
public:
    explicit AmountsProgram(const DatabaseOptions &options = {}, int language = 1) : program(options)
    {
        program.configuration.Language = language;
    }

    TFormOmzetPerKlantProject *open(const QString &user = Manager, const QString &password = ManagerPassword)
    {
        program.start();
        if (!program.login(user, password))
            return nullptr;
        program.main().action(QStringLiteral("OmzetPerKlantProject"))->trigger();
        return qobject_cast<TFormOmzetPerKlantProject *>(program.child(QStringLiteral("TFormOmzetPerKlantProject")));
    }

    RunningProgram program;
};

template <typename T> T *control(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

void setPeriod(QWidget *window, const QDate &from, const QDate &to)
{
    control<QDateEdit>(window, QStringLiteral("DateTimePicker1"))->setDate(from);
    control<QDateEdit>(window, QStringLiteral("DateTimePicker2"))->setDate(to);
}

void press(QWidget *window, const QString &button)
{
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

void chooseAllCustomers(QWidget *window)
{
    auto *all = control<QRadioButton>(window, QStringLiteral("RadioButton2"));
    QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(10, all->height() / 2));
}

// A small firm for the rounding cases: one customer, project and user, the activity's rates as given, and the
// entries of 28 July 2011.
struct RoundingCase
{
    explicit RoundingCase(double sales, double purchase)
    {
        TestDatabase &db = run.program.db;
        customer = addCustomer(db, QStringLiteral("Klant A"));
        project = addProject(db, QStringLiteral("Project 1"));
        user = addUser(db, QStringLiteral("Anna"));
        activity = addActivity(db, QStringLiteral("ONT"), QStringLiteral("Ontwerp"));
        db.exec(QStringLiteral("update activiteiten set Act_tarief_verk = %1, Act_tarief_ink = %2 where Act_seqnr = %3")
                    .arg(sales, 0, 'g', 15)
                    .arg(purchase, 0, 'g', 15)
                    .arg(activity));
    }
    void add(const QString &from, const QString &to, int who = 0)
    {
        addEntry(run.program.db, who ? who : user, QStringLiteral("28-07-2011"), from, to, customer, project, activity);
    }
    std::shared_ptr<const PreparedReport> report()
    {
        TFormOmzetPerKlantProject *window = run.open();
        if (!window)
            return nullptr;
        setPeriod(window, QDate(2011, 7, 28), QDate(2011, 7, 28));
        press(window, QStringLiteral("BtnPreview"));
        return window->lastReport();
    }

    AmountsProgram run;
    int customer = 0, project = 0, user = 0, activity = 0;
};

// The generated data of a small firm, the last `days` days up to today; the report figures are checked against the
// database's own sums over it.
DatabaseOptions generatedFirm()
{
    DatabaseOptions options;
    options.generated.users = 6;
    options.generated.entries = 480;
    options.generated.seed = 7;
    return options;
}

// Per line of the report (customer, project, activity, user, in the report's order) the database's own figures:
// the summed minutes and the amount and cost in cents, each rounded once from the line's minutes.
struct SqlLine
{
    QString customer, project, code, user;
    qint64 minutes = 0, amount = 0, cost = 0;
};

QVector<SqlLine> sqlLines(TestDatabase &db, const QDate &from, const QDate &to, const QString &customerName = {})
{
    const QString minutes = QStringLiteral("sum((strftime('%s', Uren_tijd_tot) - strftime('%s', Uren_tijd_van)) / 60)");
    QSqlQuery query(db.connection().database());
    const bool ran = query.exec(
        QStringLiteral(
            "select Klnt_naam_org, Proj_naam, Act_code, Gebr_naam, %1, round(%1 * Act_tarief_verk * 100 / 60), "
            "round(%1 * Act_tarief_ink * 100 / 60) "
            "from urenregistratie join gebruikers on Uren_fk_gebruiker = Gebr_seqnr "
            "join klanten on Uren_fk_klant = Klnt_seqnr join projecten on Uren_fk_project = Proj_seqnr "
            "join activiteiten on Uren_fk_activiteit = Act_seqnr "
            "where Act_meetellen = 1 and Uren_datum_mysql between '%2' and '%3' %4 "
            "group by Klnt_naam_org, Proj_naam, Act_code, Act_omschrijving, Act_seqnr, Gebr_naam "
            "order by Klnt_naam_org, Proj_naam, Act_code, Act_omschrijving, Act_seqnr, Gebr_naam")
            .arg(minutes, from.toString(QStringLiteral("yyyyMMdd")), to.toString(QStringLiteral("yyyyMMdd")),
                 customerName.isEmpty() ? QString() : QStringLiteral("and Klnt_naam_org = '%1'").arg(customerName)));
    if (!ran)
        qWarning("%s", qPrintable(query.lastError().text()));
    QVector<SqlLine> lines;
    while (query.next())
        lines << SqlLine{query.value(0).toString(),
                         query.value(1).toString(),
                         query.value(2).toString(),
                         query.value(3).toString(),
                         query.value(4).toLongLong(),
                         std::llround(query.value(5).toDouble()),
                         std::llround(query.value(6).toDouble())};
    return lines;
}

// The report's lines in the same form, read from its rows.
QStringList reportLines(const PreparedReport &report)
{
    const ReportDataset &data = report.filler->data();
    QStringList lines;
    for (int row = 0; row < data.rowCount(); ++row) {
        const auto cents = [&](const char *field) {
            return std::llround(data.value(row, QString::fromLatin1(field)).toDouble() * 100);
        };
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                     .arg(data.value(row, QStringLiteral("Klnt_naam_org")).toString(),
                          data.value(row, QStringLiteral("Proj_naam")).toString(),
                          data.value(row, QStringLiteral("Act_code")).toString(),
                          data.value(row, QStringLiteral("Gebr_naam")).toString())
                     .arg(std::llround(data.value(row, QStringLiteral("Uren_decimaal")).toDouble() * 60))
                     .arg(cents("Omzet"))
                     .arg(cents("Kosten"))
                     .arg(cents("Marge"));
    }
    return lines;
}

QStringList expectedLines(const QVector<SqlLine> &lines)
{
    QStringList expected;
    for (const SqlLine &line : lines)
        expected << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                        .arg(line.customer, line.project, line.code, line.user)
                        .arg(line.minutes)
                        .arg(line.amount)
                        .arg(line.cost)
                        .arg(line.amount - line.cost);
    return expected;
}

// The totals the report must show per group of lines: consecutive lines with the same `key` form a group.
QStringList expectedTotals(const QVector<SqlLine> &lines, const QString &caption,
                           const std::function<QString(const SqlLine &)> &key)
{
    QStringList totals;
    qint64 minutes = 0, amount = 0, cost = 0;
    for (int i = 0; i < lines.size(); ++i) {
        minutes += lines[i].minutes;
        amount += lines[i].amount;
        cost += lines[i].cost;
        if (i + 1 == lines.size() || key(lines[i + 1]) != key(lines[i])) {
            totals << (QStringList{caption} + shownFigures(minutes, amount, cost)).join(QLatin1Char('|'));
            minutes = amount = cost = 0;
        }
    }
    return totals;
}

} // namespace

// The report of what the hours are worth per customer and project: its figures against the database's own sums,
// rounded once per line, its choices, who may run it and its outputs.
class AmountsReportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_locale = QLocale(); }
    // A program in another language makes that language's locale the default; the next tests expect their own.
    void cleanup()
    {
        Clock::useSystem();
        QLocale::setDefault(m_locale);
    }

    // Over the generated data of a small firm: every line and every total as the database sums it, in cents; the
    // activity that does not count is left out.
    void figuresMatchTheDatabase()
    {
        AmountsProgram run(generatedFirm());
        TFormOmzetPerKlantProject *window = run.open();
        QVERIFY(window);
        const QDate to = QDate::currentDate();
        const QDate from = to.addDays(-14);
        // Some of the generated entries lie before the period, some of the period's on the activity that does not
        // count: the figures show that both are left out.
        QVERIFY(run.program.db
                    .value(QStringLiteral("select count(*) from urenregistratie where Uren_datum_mysql < '%1'")
                               .arg(from.toString(QStringLiteral("yyyyMMdd"))))
                    .toInt() > 0);
        QVERIFY(run.program.db
                    .value(QStringLiteral("select count(*) from urenregistratie, activiteiten "
                                          "where Uren_fk_activiteit = Act_seqnr and Act_meetellen = 0 "
                                          "and Uren_datum_mysql >= '%1'")
                               .arg(from.toString(QStringLiteral("yyyyMMdd"))))
                    .toInt() > 0);
        setPeriod(window, from, to);
        chooseAllCustomers(window);
        press(window, QStringLiteral("BtnPreview"));
        QVERIFY2(run.program.messages.messages.isEmpty(), qPrintable(run.program.messages.lastText()));
        const auto report = window->lastReport();
        QVERIFY(report);

        const QVector<SqlLine> lines = sqlLines(run.program.db, from, to);
        QVERIFY(lines.size() > 10);
        QCOMPARE(reportLines(*report), expectedLines(lines));
        QVERIFY(!reportLines(*report).join(QLatin1Char('\n')).contains(QStringLiteral("|RST|")));

        const auto project = [](const SqlLine &line) { return line.customer + QLatin1Char('|') + line.project; };
        const auto customer = [](const SqlLine &line) { return line.customer; };
        const auto whole = [](const SqlLine &) { return QString(); };
        QCOMPARE(footers(*report, 2), expectedTotals(lines, QStringLiteral("Totaal project"), project));
        QCOMPARE(footers(*report, 1), expectedTotals(lines, QStringLiteral("Totaal klant"), customer));
        QCOMPARE(footers(*report, 0), expectedTotals(lines, QStringLiteral("Totaal"), whole));
    }

    // Each line is rounded to the cent once, from its summed minutes; per entry it would come out otherwise.
    void eachLineIsRoundedOnce_data()
    {
        QTest::addColumn<double>("sales");
        QTest::addColumn<double>("purchase");
        QTest::addColumn<QStringList>("entries"); // "from-to"
        QTest::addColumn<QStringList>("figures"); // hours, decimal hours, amount, cost, margin
        QTest::newRow("three single minutes") << 10.0 << 7.0
                                              << QStringList{"08:00-08:01", "09:00-09:01", "10:00-10:01"}
                                              // Per entry 17 and 12 cents, three times: 0,51 and 0,36.
                                              << QStringList{"00:03", "0,05", "€ 0,50", "€ 0,35", "€ 0,15"};
        QTest::newRow("a quarter at odd rates") << 33.33 << 20.01 << QStringList{"08:00-08:15"}
                                                << QStringList{"00:15", "0,25", "€ 8,33", "€ 5,00", "€ 3,33"};
        QTest::newRow("half a cent rounds up")
            << 0.3 << 0.0 << QStringList{"08:00-08:01"} << QStringList{"00:01", "0,02", "€ 0,01", "€ 0,00", "€ 0,01"};
        QTest::newRow("thousands grouped") << 1234.56 << 1000.0 << QStringList{"08:00-09:00"}
                                           << QStringList{"01:00", "1,00", "€ 1.234,56", "€ 1.000,00", "€ 234,56"};
        QTest::newRow("cost above the amount") << 50.0 << 60.0 << QStringList{"08:00-09:30"}
                                               << QStringList{"01:30", "1,50", "€ 75,00", "€ 90,00", "-€ 15,00"};
        QTest::newRow("a day beyond 24 hours") << 10.0 << 5.0 << QStringList{"00:00-23:59", "00:00-23:59"}
                                               << QStringList{"47:58", "47,97", "€ 479,67", "€ 239,83", "€ 239,84"};
    }
    void eachLineIsRoundedOnce()
    {
        QFETCH(double, sales);
        QFETCH(double, purchase);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, figures);
        RoundingCase firm(sales, purchase);
        for (const QString &entry : entries)
            firm.add(entry.section(QLatin1Char('-'), 0, 0), entry.section(QLatin1Char('-'), 1, 1));
        const auto report = firm.report();
        QVERIFY(report);
        QCOMPARE(firm.run.program.messages.messages.size(), 0);
        const QStringList texts = report->pageTexts(0);
        const QStringList line = QStringList{"ONT", "Ontwerp", "Anna"} + figures;
        QVERIFY2(texts.join(QLatin1Char('|')).contains(line.join(QLatin1Char('|'))), qPrintable(texts.join('|')));
        // One line: its project, customer and report totals are the line's own figures.
        for (int level = 0; level < 3; ++level)
            QCOMPARE(footers(*report, level).value(0).section(QLatin1Char('|'), 1), figures.join(QLatin1Char('|')));
    }

    // The totals add the lines as printed, so that they add up on paper: two lines of 0,17 make 0,34, where the
    // two minutes together would be 0,33.
    void totalsAddTheRoundedLines()
    {
        RoundingCase firm(10.0, 10.0);
        firm.add(QStringLiteral("08:00"), QStringLiteral("08:01"));
        firm.add(QStringLiteral("08:00"), QStringLiteral("08:01"),
                 addUser(firm.run.program.db, QStringLiteral("Piet")));
        const auto report = firm.report();
        QVERIFY(report);
        const QStringList texts = report->pageTexts(0).join(QLatin1Char('|')).split(QLatin1Char('|'));
        QCOMPARE(texts.count(QStringLiteral("€ 0,17")), 4); // the amount and the cost of both lines
        QCOMPARE(footers(*report, 2), QStringList{"Totaal project|00:02|0,03|€ 0,34|€ 0,34|€ 0,00"});
        QCOMPARE(footers(*report, 0), QStringList{"Totaal|00:02|0,03|€ 0,34|€ 0,34|€ 0,00"});
    }

    // The choice offers every customer by name, also those linked to nobody; one customer limits the report to it.
    void oneCustomerOrAll()
    {
        AmountsProgram run(generatedFirm());
        run.program.db.exec(QStringLiteral("insert into klanten (Klnt_naam_org) values ('Aardappel BV')"));
        TFormOmzetPerKlantProject *window = run.open();
        QVERIFY(window);
        auto *customers = control<QComboBox>(window, QStringLiteral("ComboBox1"));
        QStringList names;
        for (int i = 0; i < customers->count(); ++i)
            names << customers->itemText(i);
        QCOMPARE(names, (QStringList{"Aardappel BV", "Klant 0001", "Klant 0002", "Klant 0003"}));
        QCOMPARE(
            window->customerKeys().value(1),
            run.program.db.value(QStringLiteral("select Klnt_seqnr from klanten where Klnt_naam_org = 'Klant 0001'"))
                .toString());

        const QDate to = QDate::currentDate();
        const QDate from = to.addDays(-30);
        setPeriod(window, from, to);
        customers->setCurrentIndex(2);
        press(window, QStringLiteral("BtnPreview"));
        auto report = window->lastReport();
        QVERIFY(report);
        QCOMPARE(reportLines(*report), expectedLines(sqlLines(run.program.db, from, to, QStringLiteral("Klant 0002"))));
        QCOMPARE(footers(*report, 1).size(), 1);

        // A customer without hours in the period: nothing to show.
        customers->setCurrentIndex(0);
        run.program.messages.reset();
        press(window, QStringLiteral("BtnPreview"));
        QCOMPARE(run.program.messages.lastText(), QStringLiteral("Geen gegevens gevonden."));
        QVERIFY(window->lastReport() == report);

        chooseAllCustomers(window);
        press(window, QStringLiteral("BtnPreview"));
        QCOMPARE(reportLines(*window->lastReport()), expectedLines(sqlLines(run.program.db, from, to)));
    }

    // Rates and margins are for main users and application managers: an ordinary user cannot open the report.
    void onlyMainUsersAndManagersOpenIt_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("opens");
        // In the generated data, user 0001 is a main user and 0002 an ordinary one.
        QTest::newRow("application manager") << Manager << ManagerPassword << true;
        QTest::newRow("main user") << "Gebruiker 0001"
                                   << "welkom0001" << true;
        QTest::newRow("ordinary user") << "Gebruiker 0002"
                                       << "welkom0002" << false;
    }
    void onlyMainUsersAndManagersOpenIt()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, opens);
        AmountsProgram run(generatedFirm());
        TFormOmzetPerKlantProject *window = run.open(user, password);
        QCOMPARE(run.program.main().action(QStringLiteral("OmzetPerKlantProject"))->isEnabled(), opens);
        QCOMPARE(window != nullptr, opens);
        // The hour reports stay open to everyone.
        QVERIFY(run.program.main().action(QStringLiteral("UrenPerKlantProject"))->isEnabled());
    }

    // The report goes to a spreadsheet with typed cells and, from the preview, to PDF and JPEG; the rates note is in
    // the window and on the first page.
    void exportsAndTheRatesNote()
    {
        RoundingCase firm(33.33, 20.01);
        firm.add(QStringLiteral("08:00"), QStringLiteral("09:15"));
        TFormOmzetPerKlantProject *window = firm.run.open();
        QVERIFY(window);
        QCOMPARE(control<QLabel>(window, QStringLiteral("Label3"))->text(), OmzetPerKlantProjectReport::RatesNote);
        setPeriod(window, QDate(2011, 7, 28), QDate(2011, 7, 28));
        QTemporaryDir folder;
        FakeMessageService &messages = firm.run.program.messages;

        messages.chosenFile = folder.filePath(QStringLiteral("omzet.xlsx"));
        press(window, QStringLiteral("BtnExcel"));
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.lastText()));
        QVERIFY(messages.saveRequests.value(0).value(1).endsWith(QStringLiteral("Omzet per klant en project.xlsx")));
        const QVector<SpreadsheetCell> cells = spreadsheetCells(messages.chosenFile);
        // 75 minutes: 41,6625 and 25,0125 euros, rounded to the cent; written as numbers.
        for (const char *number : {"41.66", "25.01", "16.65", "1.25"})
            QVERIFY2(!cellsWith(cells, QString::fromLatin1(number)).isEmpty(), number);
        QVERIFY(cellsWith(cells, QStringLiteral("€ 41,66")).isEmpty());
        QVERIFY(!cellsWith(cells, OmzetPerKlantProjectReport::RatesNote).isEmpty());
        const QString styles = zipEntry(messages.chosenFile, QStringLiteral("xl/styles.xml"));
        QVERIFY2(styles.contains(QStringLiteral("&quot;€ &quot;#,##0.00")), qPrintable(styles));

        press(window, QStringLiteral("BtnPreview"));
        QWidget *preview = window->previewWindow();
        QVERIFY(preview);
        messages.chosenFile = folder.filePath(QStringLiteral("omzet.pdf"));
        QTest::mouseClick(control<QToolButton>(preview, QStringLiteral("BtnPdf")), Qt::LeftButton);
        const QString pdf = pdfText(messages.chosenFile);
        QVERIFY2(pdf.contains(OmzetPerKlantProjectReport::RatesNote), qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("€ 41,66")), qPrintable(pdf));
        messages.chosenFile = folder.filePath(QStringLiteral("omzet.jpg"));
        QTest::mouseClick(control<QToolButton>(preview, QStringLiteral("BtnJpeg")), Qt::LeftButton);
        QVERIFY(!QImage(messages.chosenFile).isNull());
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.lastText()));
    }

    // The window and the report's first page in each language, with the rates note translated.
    void screenshots_data() { Screenshots::languageRows(); }
    void screenshots()
    {
        QFETCH(int, language);
        const QString suffix = QStringList{"nl", "en", "de"}[language - 1];
        AmountsProgram run(demoDatabase(), language);
        TFormOmzetPerKlantProject *window = run.open();
        QVERIFY(window);
        const QString note = run.program.main().Translate(OmzetPerKlantProjectReport::RatesNote);
        QCOMPARE(control<QLabel>(window, QStringLiteral("Label3"))->text(), note);
        QVERIFY(language == 1 || note != OmzetPerKlantProjectReport::RatesNote);
        Screenshots::save(window, QStringLiteral("amounts-window-") + suffix);
        if (!qEnvironmentVariableIsEmpty("VEK_SCREENSHOTS")) {
            auto *menu = run.program.main().findChild<QMenu *>(QStringLiteral("Rapportages1"));
            const QPoint place(200, 20);
            menu->popup(run.program.main().mapToGlobal(place));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            Screenshots::saveWithBox(&run.program.main(), menu, QStringLiteral("amounts-menu-") + suffix, place);
            menu->hide();
        }
        setPeriod(window, QDate(2000, 1, 1), QDate::currentDate());
        chooseAllCustomers(window);
        press(window, QStringLiteral("BtnPreview"));
        QVERIFY2(run.program.messages.messages.isEmpty(), qPrintable(run.program.messages.lastText()));
        QVERIFY(window->lastReport()->pageTexts(0).contains(note));
        auto *preview = qobject_cast<ReportPreviewWindow *>(window->previewWindow());
        QVERIFY(preview);
        Screenshots::save(&run.program.main(), QStringLiteral("amounts-preview-") + suffix);
        preview->setZoom(0.8);
        Screenshots::save(preview, QStringLiteral("amounts-page-") + suffix);
        // The last page, with the grand total.
        QTest::mouseClick(control<QToolButton>(preview, QStringLiteral("BtnLastPage")), Qt::LeftButton);
        Screenshots::save(preview, QStringLiteral("amounts-last-page-") + suffix);
    }

private:
    QLocale m_locale;
};

VEK_TEST_CLASS(AmountsReportTest)
#include "AmountsReportTest.moc"
