/*
 * Builds a small set of July 2011 entries with awkward names and remarks, exports them to CSV and
 * to a spreadsheet through the export window, and requires the file run and the server run to
 * write identical bytes, cells and messages. Each export uses a fresh program, a fixed clock and a
 * temporary folder whose path is masked in the messages. The CSV's first column then shows that
 * the manager gets both users and a plain user only their own entries.
 */
#include "Clock.h"
#include "MariaDbTestServer.h"
#include "ProgramData.h"
#include "ReportFixture.h"
#include "RunningProgram.h"
#include "Scrambler.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportFixture;

namespace {

// Both added users log in with this password, stored encrypted.
const QString Password = QStringLiteral("geheim");

// What one export wrote: the CSV file's bytes and the spreadsheet's cells, or what went wrong.
struct Written
{
    QByteArray csv;
    QStringList cells;
    QStringList messages;
};

// Exports the entries of July 2011 as `user` (all users where allowed), on the file or on the MariaDB test server
// the file's data were copied to.
Written exportAs(const QString &user, bool onServer)
{
    Written written;
    Clock::setFixed(QDateTime(QDate(2011, 7, 27), QTime(10, 0)));
    RunningProgram program;
    TestDatabase &db = program.db;
    // Takes the new user's key as the highest seqnr, which holds while nothing else inserts users
    // meanwhile.
    const auto person = [&](const QString &name) {
        db.exec(QStringLiteral("insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr) "
                               "values ('%1', '%2', 0, 0)")
                    .arg(name, Encrypt(Password, Scrambler::UserPasswordKey)));
        return db.value(QStringLiteral("select max(Gebr_seqnr) from gebruikers")).toInt();
    };
    const int anna = person(QStringLiteral("Anna"));
    const int piet = person(QStringLiteral("Piet"));
    // The semicolon and quotes in the customer name exercise CSV quoting.
    const int klant = addCustomer(db, QStringLiteral("Klant; \"A\""));
    const int project = addProject(db, QStringLiteral("Project 1"));
    const int ontwerp = addActivity(db, QStringLiteral("ONT"), QStringLiteral("Ontwerp"));
    const int verlof = addActivity(db, QStringLiteral("VRL"), QStringLiteral("Verlof"), false);
    // Awkward entries: end before start, a formula-like remark, CRLF, quotes, an activity added
    // with false, emoji with ';' and '=', a malformed start time, and the month's first and last
    // days; both databases must export them alike.
    addEntry(db, piet, "29-07-2011", "13:00", "12:00", klant, project, ontwerp, QStringLiteral("@SUM(A1)"));
    addEntry(db, anna, "28-07-2011", "10:15", "12:45", klant, project, ontwerp, QStringLiteral("windows\r\neinde"));
    addEntry(db, anna, "28-07-2011", "08:30", "10:15", klant, project, verlof, QStringLiteral("zegt \"hallo\""));
    addEntry(db, piet, "01-07-2011", "07:00", "07:30", klant, project, ontwerp, QStringLiteral("emoji 😀;=1+1"));
    addEntry(db, anna, "31-07-2011", "8:3x", "14:00", klant, project, ontwerp, QStringLiteral("regel\nregel"));

    ProgramData data{db};
    // The file run skips the move and exports the same data locally.
    if (onServer && !data.moveToServer(program.configuration)) {
        written.messages << QStringLiteral("the data did not reach the server");
        return written;
    }
    program.start();
    // The manager keeps its own password; the two added users use Password.
    const QString password = user == QLatin1String("beheerder") ? QStringLiteral("welkom") : Password;
    if (!program.login(user, password)) {
        written.messages << QStringLiteral("no login") << program.messages.lastText();
        return written;
    }
    program.main().action(QStringLiteral("UrenExporteren"))->trigger();
    QWidget *window = program.child(QStringLiteral("TFormUrenExporteren"));
    if (!window) {
        written.messages << QStringLiteral("no window");
        return written;
    }
    window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2011, 7, 1));
    window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(QDate(2011, 7, 31));
    window->findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true);
    // The folder and its files are deleted when the function returns, after they are read below.
    QTemporaryDir folder;
    for (const char *button : {"BtnCsv", "BtnExcel"}) {
        // Each click writes to the name set here; the reads below expect the program to add .csv
        // and .xlsx.
        program.messages.chosenFile = folder.filePath(QString::fromLatin1(button));
        QTest::mouseClick(window->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
        // The closing message names the file, whose folder differs from run to run.
        written.messages << program.messages.lastText().replace(folder.path(), QStringLiteral("FOLDER"));
    }
    QFile csv(folder.filePath(QStringLiteral("BtnCsv.csv")));
    if (csv.open(QIODevice::ReadOnly))
        written.csv = csv.readAll();
    for (const SpreadsheetCell &cell : spreadsheetCells(folder.filePath(QStringLiteral("BtnExcel.xlsx"))))
        written.cells << QStringLiteral("%1%2 %3").arg(cell.column).arg(cell.row).arg(cell.text);
    Clock::useSystem();
    return written;
}

} // namespace

// The export of every entry from a team's server database writes the same files as from the file, and the
// server too gives a plain user only their own entries.
class EntryExportServerTest : public QObject
{
    Q_OBJECT

private slots:
    void theServerExportsAsTheFile_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("names");
        // The manager expects both users' entries, a plain user only their own.
        QTest::newRow("manager") << "beheerder" << QStringList{"Anna", "Piet"};
        QTest::newRow("plain user") << "Piet" << QStringList{"Piet"};
    }
    void theServerExportsAsTheFile()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, names);
        VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        // Each run builds its own program and data, so the file run never touches the server.
        const Written onFile = exportAs(user, false);
        const Written onServer = exportAs(user, true);
        QCOMPARE(onServer.messages, onFile.messages);
        QCOMPARE(onServer.csv, onFile.csv);
        QCOMPARE(onServer.cells, onFile.cells);

        // The users in the export, from its first column.
        QStringList users;
        // Splitting on '\n' also splits remarks with line breaks; the first line is the header and
        // is skipped.
        const QList<QByteArray> lines = onFile.csv.split('\n');
        for (const QByteArray &line : lines.mid(1)) {
            const QString first = QString::fromUtf8(line.left(line.indexOf(';')));
            // Only the two names count, so remark fragments are ignored; the order is first
            // appearance, so the manager row expects Anna's lines first.
            if ((first == QLatin1String("Anna") || first == QLatin1String("Piet")) && !users.contains(first))
                users << first;
        }
        QCOMPARE(users, names);
        // Anna's CRLF remark appears, quoted, exactly when she is among the expected users.
        QVERIFY(onFile.csv.contains("\"windows\r\neinde\"") == names.contains(QStringLiteral("Anna")));
        // Piet's remark with emoji, ';' and '=' is written quoted for both users.
        QVERIFY(onFile.csv.contains("\"emoji 😀;=1+1\""));
    }
};

VEK_TEST_CLASS(EntryExportServerTest)
#include "EntryExportServerTest.moc"
