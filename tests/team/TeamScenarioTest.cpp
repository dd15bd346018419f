#include "Clock.h"
#include "DataGrid.h"
#include "HourFixture.h"
#include "LinkWindowDriver.h"
#include "MariaDbTestServer.h"
#include "PreparedReport.h"
#include "ReportFixture.h"
#include "ReportWindow.h"
#include "SecureProgramData.h"
#include "ServerDatabase.h"
#include "SettingsFixture.h"
#include "TestRegistry.h"
#include "TimerStatements.h"
#include "ToolProcess.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <optional>

namespace {

const QString Manager = QStringLiteral("beheerder");
const QString ManagerPassword = QStringLiteral("welkom");
const QString NewUser = QStringLiteral("Joost");
const QString NewUserPassword = QStringLiteral("joost123");

// What a person takes home from both reports: every page as shown, and the texts of the PDF and spreadsheet
// files written from them.
struct Outputs
{
    QStringList userReport;
    QStringList customerReport;
    QStringList log; // the statement log since the last start
};

QStringList loggedStatements(const QSqlDatabase &db)
{
    QStringList rows;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select QryLog_sql from Query_log")))
        return {QStringLiteral("cannot read the log")};
    while (query.next())
        rows << query.value(0).toString();
    return rows;
}

void addRow(RunningProgram &program, const char *action, const char *kind, const QString &name,
            const QString &password = QString())
{
    QWidget *window = openThrough(program, action, kind);
    QVERIFY(window);
    click(window, "BtnToevoegen1");
    typeInto(window, "Edit1", name);
    if (!password.isEmpty())
        typeInto(window, "Edit2", password);
    click(window, "BtnOpslaan1");
    QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
}

void link(RunningProgram &program, const char *action, const char *kind, const QString &owner, const QString &item,
          const QString &itemField)
{
    LinkWindowDriver ui(openThrough(program, action, kind));
    ui.chooseOwner(owner);
    const int row = LinkWindowDriver::column(ui.notLinked(), itemField).indexOf(item);
    QVERIFY2(row >= 0, qPrintable(item));
    ui.clickRow(ui.notLinked(), row);
    ui.press(1);
    QVERIFY(LinkWindowDriver::column(ui.linked(), itemField).contains(item));
    QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
}

// Every page of the report shown last, then the text of its PDF and the cells of its spreadsheet, as exported
// from the preview and the window.
QStringList runReport(RunningProgram &program, ReportWindow *window, const QString &folder, const QString &name)
{
    QStringList texts;
    window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2024, 3, 1));
    // To the end of the demo data, which runs up to the day the file was made.
    window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(QDate::currentDate().addDays(1));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BtnPreview")), Qt::LeftButton);
    const auto report = window->lastReport();
    if (!report)
        return {QStringLiteral("no report")};
    for (int page = 0; page < report->pageCount(); ++page)
        texts << report->pageTexts(page);

    program.messages.chosenFile = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
    QTest::mouseClick(window->previewWindow()->findChild<QToolButton *>(QStringLiteral("BtnPdf")), Qt::LeftButton);
    texts << ReportFixture::pdfText(program.messages.chosenFile);
    program.messages.chosenFile = folder + QLatin1Char('/') + name + QStringLiteral(".xlsx");
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("BtnExcel")), Qt::LeftButton);
    for (const ReportFixture::SpreadsheetCell &cell : ReportFixture::spreadsheetCells(program.messages.chosenFile))
        texts << QStringLiteral("%1%2 %3").arg(cell.column).arg(cell.row).arg(cell.text);
    texts << program.messages.lastText();
    return texts;
}

enum class Where {
    File,
    // The demo file copied onto a new server database by the database tool; the manager chooses that database in
    // the database window.
    Server,
    // As on the server, then converted into secure team mode: everyone logs in with their own server account,
    // having chosen at the first login the password they had on the file.
    SecureServer,
};

// The whole day of a team: the manager keeps master data and links, the new colleague registers a week of
// hours, a main user runs both reports.
void workAWeek(Where where, Outputs &outputs)
{
    const bool onServer = where != Where::File;
    DatabaseOptions demo;
    demo.demo = true;
    HourFixture f(1, demo);
    RunningProgram &program = f.program;
    const MariaDbTestServer server = MariaDbTestServer::fromEnvironment();
    std::optional<ServerDatabase> database;
    QTemporaryDir folder;
    std::optional<SecureProgramData> secured;
    if (where == Where::SecureServer) {
        secured.emplace(program.db, server);
        QVERIFY(secured->make(program.configuration));
        for (const auto &[person, own] :
             {std::pair{Manager, ManagerPassword}, std::pair{QStringLiteral("Marie"), HourFixture::Password}})
            QCOMPARE(secured->replaceExpired(person, secured->passwords.value(person), own), QString());
    } else if (onServer) {
        database.emplace(server);
        const QString file = folder.filePath(QStringLiteral("demo.db"));
        QVERIFY(program.db.copyTo(file));
        const ToolRun copied =
            runTool({QStringLiteral("copy"), file, database->address()}, database->toolEnvironment());
        QVERIFY2(copied.exitCode == 0, qPrintable(copied.output));
    }
    // A secure server's log is the team's, not emptied at a start: it still holds the copied file's rows.
    const qsizetype linesBefore = secured ? secured->log().size() : 0;
    program.start();
    QVERIFY(program.login(Manager, ManagerPassword));
    if (where == Where::Server) {
        QVERIFY(chooseServerAndRestart(program, server, database->name()));
        QVERIFY(program.main().connection().isServer());
        QVERIFY(program.login(Manager, ManagerPassword));
    }

    addRow(program, "Gebruikers", "TFormGebruikers", NewUser, NewUserPassword);
    addRow(program, "Klanten", "TFormKlanten", QStringLiteral("Gamma CV"));
    link(program, "GebruikersKlanten", "TFormGebruikersKlanten", NewUser, QStringLiteral("Alpha BV"),
         QStringLiteral("Klnt_naam_org"));
    link(program, "GebruikersKlanten", "TFormGebruikersKlanten", QStringLiteral("Marie"), QStringLiteral("Gamma CV"),
         QStringLiteral("Klnt_naam_org"));
    link(program, "KlantenProjecten", "TFormKlantenProjecten", QStringLiteral("Gamma CV"), QStringLiteral("Migratie"),
         QStringLiteral("Proj_naam"));

    // The new colleague has one customer, project and activity: each entry gets them from the start.
    program.main().action(QStringLiteral("Afmelden"))->trigger();
    // The password the manager gave is a one-time password on a secure server: the colleague chooses it again.
    if (secured)
        QCOMPARE(secured->replaceExpired(NewUser, NewUserPassword, NewUserPassword), QString());
    QVERIFY(program.login(NewUser, NewUserPassword));
    program.main().action(QStringLiteral("Rozuvadovazivad"))->trigger();
    f.window = qobject_cast<TFormUrenregistratie *>(program.child(QStringLiteral("TFormUrenregistratie")));
    QVERIFY(f.window && f.waitForRefresh());
    auto *days = f.control<QComboBox>("DT1");
    for (int day = 0; day < 5; ++day) {
        for (const auto &[from, to, remark] :
             {std::tuple{"08:00", "12:00", "ochtend"}, std::tuple{"12:30", day == 4 ? "15:00" : "16:45", "middag"}}) {
            f.click("BtnToevoegen1");
            QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QStringLiteral("Alpha BV"));
            days->setCurrentIndex(day);
            emit days->activated(day);
            f.typeTime("CB1", QString::fromLatin1(from));
            f.typeTime("CB2", QString::fromLatin1(to));
            QTest::keyClicks(f.control<QLineEdit>("Edit7"), QString::fromLatin1(remark));
            f.click("BtnOpslaan1");
            QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
        }
    }
    QVERIFY(f.waitForRefresh());
    const QStringList dayTotals{f.label("Label15"), f.label("Label16"), f.label("Label17"), f.label("Label18"),
                                f.label("Label19")};
    QCOMPARE(dayTotals, (QStringList{"08:15", "08:15", "08:15", "08:15", "06:30"}));

    program.main().action(QStringLiteral("Afmelden"))->trigger();
    QVERIFY(program.login(QStringLiteral("Marie"), HourFixture::Password));
    auto *users = qobject_cast<ReportWindow *>(openThrough(program, "UrenPerGebruiker", "TFormUrenPerGebruiker"));
    QVERIFY(users);
    users->findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true);
    outputs.userReport = runReport(program, users, folder.path(), QStringLiteral("gebruikers"));
    auto *customers =
        qobject_cast<ReportWindow *>(openThrough(program, "UrenPerKlantProject", "TFormUrenPerKlantProject"));
    QVERIFY(customers);
    for (const char *all : {"RadioButton2", "RadioButton4"}) {
        auto *button = customers->findChild<QRadioButton *>(QString::fromLatin1(all));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
    }
    outputs.customerReport = runReport(program, customers, folder.path(), QStringLiteral("klanten"));
    if (onServer)
        QVERIFY(program.main().connection().isServer());
    if (secured)
        outputs.log = secured->log().mid(linesBefore);
    else
        outputs.log = loggedStatements(onServer ? database->connection() : program.db.connection().database());
}

// The log with the one reading whose text depends on the kind of database, where the running timers' table is
// looked for, in the file's words.
QStringList inTheFilesWords(QStringList log)
{
    const auto logged = [](const QStringList &lines) {
        return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    };
    const QString onServer = logged(TimerStatements::tableCheck(true));
    for (QString &statement : log)
        if (statement == onServer)
            statement = logged(TimerStatements::tableCheck(false));
    return log;
}

} // namespace

// The program for a team on the shared MariaDB server, used from start to report as on the local file.
class TeamScenarioTest : public QObject
{
    Q_OBJECT

private slots:
    void aWeekOnTheServerReportsAsOnTheFile()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        const Outputs *onFile = fileOutputs();
        if (!onFile)
            return;
        Outputs onServer;
        workAWeek(Where::Server, onServer);
        if (QTest::currentTestFailed())
            return;

        // The new colleague's week is in both reports, with the same figures as from the file.
        const QString userReport = onServer.userReport.join(QLatin1Char('\n'));
        QVERIFY(userReport.contains(QStringLiteral("Gebruiker: Joost")));
        QVERIFY(userReport.contains(QStringLiteral("middag")));
        QVERIFY(onServer.customerReport.contains(QStringLiteral("Joost")));
        QVERIFY(userReport.contains(QStringLiteral("Gebruiker: Pieter Jansen"))); // the demo data
        QCOMPARE(onServer.userReport, onFile->userReport);
        QCOMPARE(onServer.customerReport, onFile->customerReport);
        // The server's log holds the same lines in the same order, though its rows travel with the readings, but
        // for where it looks for a table.
        QVERIFY(onFile->log.size() > 50);
        QCOMPARE(inTheFilesWords(onServer.log), onFile->log);
    }

    // In secure team mode everyone works with their own server account and the server's rights, and the team's
    // day ends in the same reports; the log holds the same lines but for the passwords it no longer holds.
    void aWeekOnASecureServerReportsAsOnTheFile()
    {
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        const Outputs *onFile = fileOutputs();
        if (!onFile)
            return;
        Outputs secured;
        workAWeek(Where::SecureServer, secured);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(secured.userReport.join(QLatin1Char('\n')).contains(QStringLiteral("Gebruiker: Joost")));
        QCOMPARE(secured.userReport, onFile->userReport);
        QCOMPARE(secured.customerReport, onFile->customerReport);
        // Each logged statement without its lines on the password column (a condition's closing parenthesis
        // moving to the line before).
        const auto withoutPasswords = [](QStringList statements) {
            for (QString &statement : statements) {
                QStringList kept;
                for (const QString &line : statement.split(QLatin1Char('\n'))) {
                    if (!line.contains(QStringLiteral("Gebr_wachtwoord")))
                        kept << line;
                    else if (line.trimmed().endsWith(QLatin1Char(')')) && !kept.isEmpty())
                        kept.last().insert(kept.last().size() - int(kept.last().endsWith(QLatin1Char('\r'))),
                                           QLatin1Char(')'));
                }
                statement = kept.join(QLatin1Char('\n'));
            }
            return statements;
        };
        QCOMPARE(withoutPasswords(inTheFilesWords(secured.log)), withoutPasswords(onFile->log));
        QVERIFY(!secured.log.join(QLatin1Char('\n')).contains(NewUserPassword));
    }

private:
    // The team's day on the file, worked once for every comparison; null when it failed.
    const Outputs *fileOutputs()
    {
        if (!m_onFile) {
            Outputs outputs;
            workAWeek(Where::File, outputs);
            if (QTest::currentTestFailed())
                return nullptr;
            m_onFile = std::move(outputs);
        }
        return &*m_onFile;
    }

    std::optional<Outputs> m_onFile;
};

VEK_TEST_CLASS(TeamScenarioTest)
#include "TeamScenarioTest.moc"
