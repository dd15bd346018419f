/*
 * Tests exporting a period's hour entries to CSV and to a spreadsheet. ExportProgram fixes the
 * clock, fills a database with three users besides the manager and ten entries with awkward
 * remarks, then starts the program. open logs in and sets the period, and exportTo presses a
 * button with the file the fake message service returns. The written files are read back, CSV
 * through Python's csv module and spreadsheets through spreadsheetCells, and compared with
 * expectedRows in the words of the chosen language. Tests of CsvWriter, SpreadsheetTable and
 * EntryExport::permittedUserKey on their own run alongside the window tests.
 */
#include "EntryExport.h"
#include "Clock.h"
#include "CsvWriter.h"
#include "ReadOnlyPath.h"
#include "ReportFixture.h"
#include "ReportOutputs.h"
#include "ReportWindow.h"
#include "RunningProgram.h"
#include "Scrambler.h"
#include "Screenshots.h"
#include "SpreadsheetTable.h"
#include "TFormMain.h"
#include "TFormUrenExporteren.h"
#include "TestRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportFixture;

namespace {

// The one password addPerson stores for every person it adds; open uses it for all users except
// "beheerder".
const QString Password = QStringLiteral("geheim");

// Remarks that break a careless CSV or spreadsheet writer.
const QString Lines = QStringLiteral("regel een\nregel twee");
// A CR LF pair inside a field; Python reads the file with newline='', so the pair has to come back
// unchanged rather than as a row break.
const QString WindowsLines = QStringLiteral("windows\r\neinde");
// It ends in two quotes, so every quote is doubled and none is lost at the field's end.
const QString Quotes = QStringLiteral("zegt \"hallo\" en \"\"");
// It holds both ';' and ',', so it is quoted whichever separator the language picks.
const QString Separators = QStringLiteral("a;b,c; d");
// It starts with '='; CSV writes it as it is, and the spreadsheet has to hold it as text, since no
// cell may be a formula.
const QString Formula = QStringLiteral("=1+1");
// A character outside the basic plane plus an umlaut, to check the UTF-8 written and read back.
const QString Emoji = QStringLiteral("emoji 😀 en ü");
// It starts with '+' and holds a '|'; column M must give it back as plain text.
const QString Command = QStringLiteral("+cmd| /C calc!A0");
// It starts with '@'; like the other remarks it is expected back in column M unchanged.
const QString AtSign = QStringLiteral("@SUM(A1:A2)");

// The program with two plain users, a main user and the manager, and entries around the turn of July 2011 with
// hostile remarks, on Wednesday 27 July 2011.
class ExportProgram
{
public:
    // Everything is set up before program.start, so the program sees the full database and the
    // language from its first moment; language 1 gives the Dutch words of wordsOf.
    explicit ExportProgram(int language = 1)
    {
        // Wednesday 27 July 2011, 10:00; the destructor puts the system clock back, so each
        // ExportProgram must go out of scope within its test.
        Clock::setFixed(QDateTime(QDate(2011, 7, 27), QTime(10, 0)));
        TestDatabase &db = program.db;
        // Only Anna's and Piet's keys are kept, because only they have entries; Marie, the main
        // user, has none.
        anna = addPerson(QStringLiteral("Anna"), false);
        piet = addPerson(QStringLiteral("Piet"), false);
        addPerson(QStringLiteral("Marie"), true);
        // The customer name holds a separator and quotes, so every exported row has a field that
        // needs quoting.
        const int klant = addCustomer(db, QStringLiteral("Klant; \"A\""));
        const int project = addProject(db, QStringLiteral("Project 1"));
        const int ontwerp = addActivity(db, QStringLiteral("ONT"), QStringLiteral("Ontwerp"));
        // Its entry shows the "no" word in the Counts column of expectedRows.
        const int verlof = addActivity(db, QStringLiteral("VRL"), QStringLiteral("Verlof"), false);
        // Not in the order of the export, which orders by user, day and start time.
        addEntry(db, piet, "05-08-2011", "13:00", "12:00", klant, project, ontwerp, AtSign);
        // Monday 1 August, the last of Anna's rows once sorted by day.
        addEntry(db, anna, "01-08-2011", "09:00", "10:00", klant, project, verlof, Quotes);
        // Added before the 08:30 entry of the same day, yet expected after it, because the export
        // sorts by start time.
        addEntry(db, anna, "28-07-2011", "10:15", "12:45", klant, project, ontwerp, WindowsLines);
        addEntry(db, anna, "28-07-2011", "08:30", "10:15", klant, project, ontwerp, Lines);
        // Same case for Piet: the 07:00 entry added after this one comes first.
        addEntry(db, piet, "03-08-2011", "08:00", "09:45", klant, project, ontwerp, Formula);
        addEntry(db, piet, "03-08-2011", "07:00", "07:30", klant, project, ontwerp, Emoji);
        // A start time that cannot be read. The row is still exported, with an empty duration and
        // empty hours, and the closing message names it.
        addEntry(db, piet, "04-08-2011", "8:3x", "10:00", klant, project, ontwerp, Command);
        // Sunday 31 July, inside the period.
        addEntry(db, anna, "31-07-2011", "13:00", "14:00", klant, project, ontwerp, Separators);
        // Outside the period.
        addEntry(db, anna, "24-07-2011", "09:00", "10:00", klant, project, ontwerp, QStringLiteral("ervoor"));
        // 8 August lies one day past the period's end of 7 August, and the 24 July entry above
        // lies before its start of 25 July, so neither is exported.
        addEntry(db, piet, "08-08-2011", "09:00", "10:00", klant, project, ontwerp, QStringLiteral("erna"));
        // Set before start, so the window opens in that language.
        program.configuration.Language = language;
        program.start();
    }
    // Puts back the system clock that the constructor fixed.
    ~ExportProgram() { Clock::useSystem(); }

    // Every person gets Gebr_appbeh 0, so none is an application manager, and the main-user flag
    // comes from mainUser. The key returned is the highest one after the insert, which is the new
    // row's key as long as keys only grow.
    int addPerson(const QString &name, bool mainUser)
    {
        // The password goes in encrypted with the user-password key, which is what login checks
        // against.
        program.db.exec(QStringLiteral("insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, "
                                       "Gebr_hoofdgebr) values ('%1', '%2', 0, %3)")
                            .arg(name, Encrypt(Password, Scrambler::UserPasswordKey))
                            .arg(mainUser ? 1 : 0));
        // The returned key is what addEntry links entries to.
        return program.db.value(QStringLiteral("select max(Gebr_seqnr) from gebruikers")).toInt();
    }

    // Logs in as `user` and opens the window with the period 25 July to 7 August 2011.
    TFormUrenExporteren *open(const QString &user)
    {
        // The manager logs in with its own password, everyone else with Password.
        const QString password = user == QLatin1String("beheerder") ? QStringLiteral("welkom") : Password;
        // A refused login returns nullptr; so does a window that did not open, for instance when
        // the user may not use it.
        if (!program.login(user, password))
            return nullptr;
        // Triggering the menu action opens the window, and program.child then finds it by its
        // object name.
        program.main().action(QStringLiteral("UrenExporteren"))->trigger();
        auto *window = qobject_cast<TFormUrenExporteren *>(program.child(QStringLiteral("TFormUrenExporteren")));
        if (window) {
            // Set after the window opens, replacing its defaults, so the period is 25 July to 7
            // August 2011 in every test.
            window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2011, 7, 25));
            window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(QDate(2011, 8, 7));
        }
        return window;
    }

    // Presses `button` ("BtnExcel", "BtnCsv") with `path` as the chosen file.
    void exportTo(QWidget *window, const QString &button, const QString &path)
    {
        // Messages from earlier presses are cleared, so the tests that count messages see only
        // this export's.
        program.messages.reset();
        // The file the fake save dialog hands back when the window asks where to write.
        program.messages.chosenFile = path;
        QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
    }

    // The database and the program started on it; the fixture data lives here.
    RunningProgram program;
    // Keys of the two plain users who have entries.
    int anna = 0, piet = 0;
};

// The rows of a CSV file as Python's csv module reads them.
QList<QStringList> readByPython(const QString &path, QChar separator)
{
    // strict=True makes malformed quoting raise an error, so a badly written file gives a failing
    // exit rather than wrong rows. newline='' keeps CR LF inside quoted fields.
    static const QString script = QStringLiteral("import csv, json, sys\n"
                                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                                 "    rows = list(csv.reader(f, delimiter=sys.argv[2], strict=True))\n"
                                                 "json.dump(rows, sys.stdout)\n");
    QProcess python;
    // After -c, the file path becomes sys.argv[1] and the one-character separator sys.argv[2].
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path, QString(separator)});
    // A timeout of 30 s or a failing script gives a warning and an empty list, which then fails
    // any comparison with the expected rows.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning("python3: %s", python.readAllStandardError().constData());
        return {};
    }
    QList<QStringList> rows;
    // The script prints a JSON array of rows, each an array of strings; these become the returned
    // lists.
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

// The words of one language that the export of the fixture shows.
struct Words
{
    // The thirteen column titles, columns A to M in export order.
    QStringList titles;
    // Only the weekdays the fixture's entries fall on.
    QString wednesday, thursday, friday, sunday, monday;
    QString yes, no;
};

// Language 2 is English and 3 German; any other value, the default 1 included, gives Dutch.
Words wordsOf(int language)
{
    switch (language) {
    case 2:
        return {{"User", "Date", "Day", "From", "To", "Duration", "Hours (decimal)", "Customer", "Project", "Code",
                 "Activity", "Counts", "Remarks"},
                "Wednesday",
                "Thursday",
                "Friday",
                "Sunday",
                "Monday",
                "Yes",
                "No"};
    case 3:
        return {{"Benutzer", "Datum", "Tag", "Von", "Bis", "Dauer", "Stunden (dezimal)", "Kunde", "Projekt", "Code",
                 "Tätigkeit", "Zählt", "Bemerkungen"},
                "Mittwoch",
                "Donnerstag",
                "Freitag",
                "Sonntag",
                "Montag",
                "Ja",
                "Nein"};
    default:
        return {{"Gebruiker", "Datum", "Dag", "Van", "Tot", "Tijdsduur", "Uren (decimaal)", "Klant", "Project", "Code",
                 "Activiteit", "Meetellen", "Opmerkingen"},
                "woensdag",
                "donderdag",
                "vrijdag",
                "zondag",
                "maandag",
                "Ja",
                "Nee"};
    }
}

// The rows the fixture's export holds for `users`, the header first, in a language's words and decimal mark.
QList<QStringList> expectedRows(const Words &w, QChar decimalMark, const QStringList &users)
{
    // The fixture's customer name; every row carries it.
    const QString klant = QStringLiteral("Klant; \"A\"");
    // Hours are written with '.' and switched to the language's mark, so "1.75" becomes "1,75" for
    // Dutch and German.
    const auto row = [&](const char *user, const char *date, const QString &day, const char *from, const char *to,
                         const char *duration, const char *hours, const char *code, const char *activity,
                         const QString &counted, const QString &remark) {
        return QStringList{QString::fromUtf8(user),
                           QString::fromUtf8(date),
                           day,
                           QString::fromUtf8(from),
                           QString::fromUtf8(to),
                           QString::fromUtf8(duration),
                           QString::fromUtf8(hours).replace(QLatin1Char('.'), decimalMark),
                           klant,
                           QStringLiteral("Project 1"),
                           QString::fromUtf8(code),
                           QString::fromUtf8(activity),
                           counted,
                           remark};
    };
    // The header first, as the export writes it.
    QList<QStringList> rows{w.titles};
    // Anna's rows by day and start time: the two of 28 July, then 31 July, then the leave of 1
    // August, which does not count.
    if (users.contains(QStringLiteral("Anna")))
        rows << row("Anna", "28-07-2011", w.thursday, "08:30", "10:15", "01:45", "1.75", "ONT", "Ontwerp", w.yes, Lines)
             << row("Anna", "28-07-2011", w.thursday, "10:15", "12:45", "02:30", "2.50", "ONT", "Ontwerp", w.yes,
                    WindowsLines)
             << row("Anna", "31-07-2011", w.sunday, "13:00", "14:00", "01:00", "1.00", "ONT", "Ontwerp", w.yes,
                    Separators)
             << row("Anna", "01-08-2011", w.monday, "09:00", "10:00", "01:00", "1.00", "VRL", "Verlof", w.no, Quotes);
    // Piet's rows: 07:00 before 08:00 on 3 August, then the two entries with times that cannot be
    // counted, each with an empty duration and empty hours.
    if (users.contains(QStringLiteral("Piet")))
        rows << row("Piet", "03-08-2011", w.wednesday, "07:00", "07:30", "00:30", "0.50", "ONT", "Ontwerp", w.yes,
                    Emoji)
             << row("Piet", "03-08-2011", w.wednesday, "08:00", "09:45", "01:45", "1.75", "ONT", "Ontwerp", w.yes,
                    Formula)
             << row("Piet", "04-08-2011", w.thursday, "8:3x", "10:00", "", "", "ONT", "Ontwerp", w.yes, Command)
             << row("Piet", "05-08-2011", w.friday, "13:00", "12:00", "", "", "ONT", "Ontwerp", w.yes, AtSign);
    return rows;
}

// Gives an empty array when the file cannot be opened, so a missing file never equals content that
// was there before.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts of column `column` below the header, in the order of the rows.
QStringList columnTexts(const QVector<SpreadsheetCell> &cells, const QString &column)
{
    // Keyed by row, so values() come in row order whatever the order of the cells; a row with no
    // cell in the column is simply missing from the list.
    QMap<int, QString> texts;
    for (const SpreadsheetCell &cell : cells)
        if (cell.column == column && cell.row > 1)
            texts.insert(cell.row, cell.text);
    return texts.values();
}

// The place is the column letters followed by the row number, e.g. "D" and 8 give "D8". The
// pointer points into cells and is null when no cell is there.
const SpreadsheetCell *cellAt(const QVector<SpreadsheetCell> &cells, const QString &place)
{
    for (const SpreadsheetCell &cell : cells)
        if (cell.column + QString::number(cell.row) == place)
            return &cell;
    return nullptr;
}

} // namespace

// Every entry of a period, one row each, to CSV and to a spreadsheet: read back by other programs into the same
// values, in the order of user, day and start time, and never more than the user may see.
class EntryExportTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a separator, a value and the exact field CsvWriter must make of it.
    void csvFieldsAreQuotedOnlyWhenNeeded_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << ";"
                               << "Ontwerp"
                               << "Ontwerp";
        // An empty value gives an empty field, not a pair of quotes.
        QTest::newRow("empty") << ";" << QString() << QString();
        QTest::newRow("own separator") << ";"
                                       << "a;b"
                                       << "\"a;b\"";
        // A comma is plain text when ';' separates fields.
        QTest::newRow("other separator") << ";"
                                         << "a,b"
                                         << "a,b";
        // With ',' as separator, a number with a decimal comma has to be quoted.
        QTest::newRow("comma as separator") << ","
                                            << "1,75"
                                            << "\"1,75\"";
        QTest::newRow("quotes doubled") << ";"
                                        << "zegt \"hallo\""
                                        << "\"zegt \"\"hallo\"\"\"";
        // A line feed alone forces quotes, and so does a carriage return alone in the next row.
        QTest::newRow("line feed") << ","
                                   << "a\nb"
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << ","
                                         << "a\rb"
                                         << "\"a\rb\"";
        QTest::newRow("formula kept as it is") << ";"
                                               << "=1+1"
                                               << "=1+1";
        // Leading and trailing blanks are kept, and they do not force quotes.
        QTest::newRow("blanks kept") << ";"
                                     << "  twee  "
                                     << "  twee  ";
    }
    void csvFieldsAreQuotedOnlyWhenNeeded()
    {
        QFETCH(QString, separator);
        QFETCH(QString, value);
        QFETCH(QString, field);
        // Built from the separator's first character, with '.' as decimal mark.
        const CsvWriter csv(separator[0], QLatin1Char('.'));
        QCOMPARE(csv.field(value), field);
        // row joins its fields with the separator, ends with CR LF and returns UTF-8 bytes.
        QCOMPARE(csv.row({value, QStringLiteral("x")}), (field + separator + QStringLiteral("x\r\n")).toUtf8());
    }

    // Where the locale's decimal mark is a comma, the separator is ';'; with a decimal point it is
    // ','.
    void separatorAndDecimalMarkFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("decimalMark");
        QTest::newRow("Dutch") << "nl_NL"
                               << ";"
                               << ",";
        QTest::newRow("German") << "de_DE"
                                << ";"
                                << ",";
        QTest::newRow("English") << "en_GB"
                                 << ","
                                 << ".";
        QTest::newRow("American English") << "en_US"
                                          << ","
                                          << ".";
        QTest::newRow("French") << "fr_FR"
                                << ";"
                                << ",";
    }
    void separatorAndDecimalMarkFollowTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, separator);
        QFETCH(QString, decimalMark);
        const CsvWriter csv = CsvWriter::forLocale(QLocale(locale));
        QCOMPARE(QString(csv.separator()), separator);
        QCOMPARE(QString(csv.decimalMark()), decimalMark);
        // Two decimals and no thousands grouping: 1234.5 becomes "1234,50" or "1234.50".
        QCOMPARE(csv.number(1234.5, 2), QStringLiteral("1234") + decimalMark + QStringLiteral("50"));
    }

    // The whole export in each language, read back by Python's csv module.
    void csvReadsBackIntoTheSameValues_data()
    {
        // Language numbers 1 to 3, as wordsOf and ExportProgram take them.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("decimalMark");
        QTest::newRow("nl") << 1 << ";"
                            << ",";
        QTest::newRow("en") << 2 << ","
                            << ".";
        QTest::newRow("de") << 3 << ";"
                            << ",";
    }
    void csvReadsBackIntoTheSameValues()
    {
        QFETCH(int, language);
        QFETCH(QString, separator);
        QFETCH(QString, decimalMark);
        ExportProgram run(language);
        TFormUrenExporteren *window = run.open(QStringLiteral("beheerder"));
        QVERIFY(window);
        // All users are chosen, so the manager gets both Anna's and Piet's rows.
        window->findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("uren.csv"));
        run.exportTo(window, QStringLiteral("BtnCsv"), path);

        const Words words = wordsOf(language);
        // The raw bytes, so the start and the end of the file can be checked byte for byte.
        const QByteArray bytes = fileBytes(path);
        // UTF-8 without a byte order mark, the header first, CR LF after every row.
        QVERIFY2(bytes.startsWith((words.titles.join(separator) + QStringLiteral("\r\n")).toUtf8()),
                 bytes.left(200).constData());
        QVERIFY(bytes.endsWith("\r\n"));
        // Eight entry rows under the header, the hostile remarks included, each field back as it
        // was written.
        QCOMPARE(readByPython(path, separator[0]),
                 expectedRows(words, decimalMark[0], {QStringLiteral("Anna"), QStringLiteral("Piet")}));

        // The two entries whose times cannot be counted are named in the closing message.
        QCOMPARE(run.program.messages.messages.size(), 1);
        // One information message and no error, even though two entries could not be counted.
        QCOMPARE(run.program.messages.messages.first().first, MessageService::Kind::Information);
        const QString message = run.program.messages.lastText();
        // Each unreadable pair is quoted, start and end joined by " - "; "8 " is also required in
        // the text.
        QVERIFY2(message.contains(QStringLiteral("8 ")) && message.contains(QStringLiteral("\"8:3x\" - \"10:00\"")) &&
                     message.contains(QStringLiteral("\"13:00\" - \"12:00\"")),
                 qPrintable(message));
        // The path is shown in native separators, as the user's system writes it.
        QVERIFY(message.contains(QDir::toNativeSeparators(path)));
    }

    void spreadsheetHoldsTypedCells()
    {
        ExportProgram run;
        // Marie is a main user, so she may export all users; the export is in Dutch.
        TFormUrenExporteren *window = run.open(QStringLiteral("Marie"));
        QVERIFY(window);
        window->findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("uren.xlsx"));
        run.exportTo(window, QStringLiteral("BtnExcel"), path);
        QCOMPARE(run.program.messages.messages.size(), 1);
        QCOMPARE(run.program.messages.messages.first().first, MessageService::Kind::Information);

        // The first sheet; row 1 holds the header and entry n is in row n + 1.
        const QVector<SpreadsheetCell> cells = spreadsheetCells(path);
        const QList<QStringList> expected =
            expectedRows(wordsOf(1), QLatin1Char(','), {QStringLiteral("Anna"), QStringLiteral("Piet")});
        QStringList header;
        for (const SpreadsheetCell &cell : cells)
            if (cell.row == 1)
                header << cell.text;
        // The header row, read left to right, equals the Dutch column titles.
        QCOMPARE(header, expected.first());
        // No cell anywhere may be a formula.
        for (const SpreadsheetCell &cell : cells)
            QVERIFY2(!cell.formula, qPrintable(cell.column + QString::number(cell.row)));

        // Texts as they are, the hostile remarks included; no text is read as a formula.
        const QStringList remarks{Lines, WindowsLines, Separators, Quotes, Emoji, Formula, Command, AtSign};
        // Column M gives the remarks in export order, each unchanged.
        QCOMPARE(columnTexts(cells, QStringLiteral("M")), remarks);
        QCOMPARE(columnTexts(cells, QStringLiteral("A")),
                 (QStringList{"Anna", "Anna", "Anna", "Anna", "Piet", "Piet", "Piet", "Piet"}));
        QCOMPARE(columnTexts(cells, QStringLiteral("C")),
                 (QStringList{"donderdag", "donderdag", "zondag", "maandag", "woensdag", "woensdag", "donderdag",
                              "vrijdag"}));
        QCOMPARE(columnTexts(cells, QStringLiteral("L")),
                 (QStringList{"Ja", "Ja", "Ja", "Nee", "Ja", "Ja", "Ja", "Ja"}));

        // The day a date, the length a duration and a number of hours; nothing for times that cannot be counted.
        const struct
        {
            // The cell, e.g. "B2".
            const char *place;
            // The cell's numeric value; durations are fractions of a day, so 01:45 is 105 of 1440
            // minutes.
            double value;
            // The number format the cell must carry.
            const char *format;
        } typed[] = {
            {"B2", 40752, "dd-mm-yyyy"},    // 28-07-2011
            {"B5", 40756, "dd-mm-yyyy"},    // 01-08-2011
            {"F2", 105.0 / 1440, "[h]:mm"}, // 01:45
            {"F3", 150.0 / 1440, "[h]:mm"}, // 02:30
            {"G2", 1.75, "0.00"},           //
            {"G6", 0.5, "0.00"},            //
        };
        // Each listed cell must exist, be a number with that format, and hold the value to within
        // 1e-9.
        for (const auto &t : typed) {
            const SpreadsheetCell *cell = cellAt(cells, QString::fromLatin1(t.place));
            QVERIFY2(cell, t.place);
            QVERIFY2(cell->number, t.place);
            QCOMPARE(cell->numberFormat, QString::fromLatin1(t.format));
            QVERIFY2(qAbs(cell->text.toDouble() - t.value) < 1e-9, qPrintable(cell->text));
        }
        // Rows 8 and 9 are Piet's two entries with times that cannot be counted; they have no
        // duration cell and no hours cell at all.
        for (const char *empty : {"F8", "G8", "F9", "G9"})
            QVERIFY2(!cellAt(cells, QString::fromLatin1(empty)), empty);
        // The unreadable start time stays as text in the From column.
        QCOMPARE(cellAt(cells, QStringLiteral("D8"))->text, QStringLiteral("8:3x"));
    }

    // A table longer than a sheet goes on in the next sheet under the same header.
    void aLongTableGoesOnInTheNextSheet()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("lang.xlsx"));
        // Two columns, the second decimal, and at most two data rows per sheet, as the expected
        // sheets show.
        SpreadsheetTable table({{QStringLiteral("Naam")}, {QStringLiteral("Uren"), SpreadsheetTable::Kind::Decimal}},
                               2);
        QVERIFY(table.open(path));
        // Five rows fill sheets of two, two and one.
        for (int row = 1; row <= 5; ++row)
            QVERIFY(table.addRow({QStringLiteral("rij %1").arg(row), double(row)}));
        QVERIFY(table.close());
        // Each sheet repeats the header; numbers read back as "1", "2" and so on.
        const QStringList expected[] = {{"Naam", "Uren", "rij 1", "1", "rij 2", "2"},
                                        {"Naam", "Uren", "rij 3", "3", "rij 4", "4"},
                                        {"Naam", "Uren", "rij 5", "5"}};
        for (int sheet = 1; sheet <= 3; ++sheet) {
            QStringList texts;
            for (const SpreadsheetCell &cell : spreadsheetCells(path, sheet))
                texts << cell.text;
            QCOMPARE(texts, expected[sheet - 1]);
        }
        // No fourth sheet is written.
        QVERIFY(zipEntry(path, QStringLiteral("xl/worksheets/sheet4.xml")).isEmpty());
    }

    // A plain user exports only their own entries, whatever the window shows; a main user and the manager choose.
    void usersExportWhatTheyMaySee_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("allOffered");
        QTest::addColumn<QStringList>("allUsersGives");
        // A plain user is offered only themselves and cannot choose all users; exporting anyway
        // gives only their own rows.
        QTest::newRow("plain user") << "Anna" << QStringList{"Anna"} << false << QStringList{"Anna"};
        QTest::newRow("another plain user") << "Piet" << QStringList{"Piet"} << false << QStringList{"Piet"};
        // A main user is offered all four names, the manager included; all users gives only Anna
        // and Piet, the only ones with entries in the period.
        QTest::newRow("main user") << "Marie" << QStringList{"Anna", "Marie", "Piet", "beheerder"} << true
                                   << QStringList{"Anna", "Piet"};
        QTest::newRow("manager") << "beheerder" << QStringList{"Anna", "Marie", "Piet", "beheerder"} << true
                                 << QStringList{"Anna", "Piet"};
    }
    void usersExportWhatTheyMaySee()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, offered);
        QFETCH(bool, allOffered);
        QFETCH(QStringList, allUsersGives);
        ExportProgram run;
        TFormUrenExporteren *window = run.open(user);
        QVERIFY(window);
        auto *combo = window->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        QCOMPARE(names, offered);
        // The logged-in user is chosen from the start.
        QCOMPARE(combo->currentText(), user);
        auto *all = window->findChild<QRadioButton *>(QStringLiteral("RadioButton2"));
        QCOMPARE(all->isEnabled(), allOffered);

        // "Alle gebruikers" chosen, even where the window does not offer it.
        all->setChecked(true);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("uren.csv"));
        run.exportTo(window, QStringLiteral("BtnCsv"), path);
        // Dutch, so ';' separates fields.
        QList<QStringList> rows = readByPython(path, QLatin1Char(';'));
        QVERIFY(!rows.isEmpty());
        // The header row is dropped.
        rows.removeFirst();
        QStringList users;
        // The distinct users in the order they first appear.
        for (const QStringList &row : rows)
            if (!users.contains(row.first()))
                users << row.first();
        QCOMPARE(users, allUsersGives);
    }

    // The window stays open when its user logs out; the next user's rights count at the press.
    void theRightsOfWhoeverIsLoggedInCount()
    {
        ExportProgram run;
        TFormUrenExporteren *window = run.open(QStringLiteral("beheerder"));
        QVERIFY(window);
        window->findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true);
        // Logging out through the menu does not close the export window.
        run.program.main().action(QStringLiteral("Afmelden"))->trigger();
        QVERIFY(run.program.login(QStringLiteral("Piet"), Password));
        // The same window object is still there after Piet logs in.
        QCOMPARE(run.program.child(QStringLiteral("TFormUrenExporteren")), window);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("uren.csv"));
        run.exportTo(window, QStringLiteral("BtnCsv"), path);
        // All users is still chosen from the manager's session, yet only Piet's rows come out,
        // because the rights are checked when the button is pressed.
        QCOMPARE(readByPython(path, QLatin1Char(';')), expectedRows(wordsOf(1), QLatin1Char(','), {"Piet"}));
    }

    void permittedUserKey_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("mainUser");
        // Keys as text; the user's own key is 5 in every row.
        QTest::addColumn<QString>("chosen"); // empty: all users
        QTest::addColumn<QString>("permitted");
        // A plain user always gets their own key 5, whatever was chosen.
        QTest::newRow("plain user, all") << false << false << ""
                                         << "5";
        QTest::newRow("plain user, another") << false << false << "7"
                                             << "5";
        QTest::newRow("plain user, self") << false << false << "5"
                                          << "5";
        // A main user or a manager gets what was chosen, and no key at all for all users.
        QTest::newRow("main user, all") << false << true << ""
                                        << "";
        QTest::newRow("main user, another") << false << true << "7"
                                            << "7";
        QTest::newRow("manager, all") << true << false << ""
                                      << "";
        QTest::newRow("manager, another") << true << false << "7"
                                          << "7";
    }
    void permittedUserKey()
    {
        QFETCH(bool, manager);
        QFETCH(bool, mainUser);
        QFETCH(QString, chosen);
        QFETCH(QString, permitted);
        // Positional arguments: the name, key 5, then the manager and main-user flags of the row.
        const CurrentUser user{QStringLiteral("iemand"), 5, manager, mainUser};
        // An empty chosen stands for all users, passed as nullopt; a nullopt result compares as
        // "".
        const auto key =
            EntryExport::permittedUserKey(user, chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
        QCOMPARE(key.value_or(QString()), permitted);
    }

    // A file that cannot be written is told, and leaves neither a file nor a temporary one; a file there before
    // stays as it was.
    void aFailedWriteLeavesNoFile_data()
    {
        // Every way of failing is tried with both buttons, eight rows in all.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("how");
        for (const char *button : {"BtnExcel", "BtnCsv"})
            for (const char *how :
                 {"read-only folder", "file there before in a read-only folder", "folder as name", "missing folder"})
                QTest::addRow("%s, %s", button, how) << button << how;
    }
    void aFailedWriteLeavesNoFile()
    {
        QFETCH(QString, button);
        QFETCH(QString, how);
        ExportProgram run;
        TFormUrenExporteren *window = run.open(QStringLiteral("beheerder"));
        QVERIFY(window);
        window->findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true);
        QTemporaryDir folder;
        // The same name serves both buttons, so its extension plays no part.
        QString path = folder.filePath(QStringLiteral("uren.dat"));
        const QByteArray before("er stond al iets");
        // The earlier file is written before the folder is made read-only; it has to keep these
        // bytes.
        if (how == QLatin1String("file there before in a read-only folder")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        } else if (how == QLatin1String("folder as name")) {
            // A folder takes the file's name.
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("uren.dat")));
        } else if (how == QLatin1String("missing folder")) {
            // A subfolder that is never created.
            path = folder.filePath(QStringLiteral("weg/uren.dat"));
        }
        // Hidden entries are listed too, so a temporary file left behind would show up in the
        // comparison.
        const QStringList filesBefore =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Only the read-only cases make the folder read-only, and only for the export: reset drops
        // it before the checks.
        std::optional<ReadOnlyPath> readOnly;
        if (how.contains(QLatin1String("read-only")))
            readOnly.emplace(folder.path());
        run.exportTo(window, button, path);
        readOnly.reset();

        // One error message, the shared write-failure text, and no other message.
        QCOMPARE(run.program.messages.messages.size(), 1);
        QCOMPARE(run.program.messages.messages.first().first, MessageService::Kind::Error);
        QCOMPARE(run.program.messages.lastText(), ReportOutputs::WriteFailedMessage);
        // The folder lists exactly what it held before the export.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), filesBefore);
        if (how == QLatin1String("file there before in a read-only folder"))
            QCOMPARE(fileBytes(path), before);
    }

    void aPeriodWithoutEntriesWritesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("spreadsheet") << "BtnExcel";
        QTest::newRow("CSV") << "BtnCsv";
    }
    void aPeriodWithoutEntriesWritesNothing()
    {
        QFETCH(QString, button);
        ExportProgram run;
        TFormUrenExporteren *window = run.open(QStringLiteral("beheerder"));
        QVERIFY(window);
        // January 2012 holds no fixture entries.
        window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2012, 1, 1));
        window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(QDate(2012, 1, 31));
        QTemporaryDir folder;
        // A file with no extension, used for both buttons.
        run.exportTo(window, button, folder.filePath(QStringLiteral("uren")));
        QCOMPARE(run.program.messages.lastText(), ReportWindow::NoDataMessage);
        // No file and no temporary file is left behind.
        QVERIFY(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }

    // A period that ends before it begins asks for no file.
    void anInvalidPeriodIsTold()
    {
        ExportProgram run;
        TFormUrenExporteren *window = run.open(QStringLiteral("beheerder"));
        QVERIFY(window);
        // The end of 24 July falls before the start of 25 July set by open.
        window->findChild<QDateEdit *>(QStringLiteral("DateTimePicker2"))->setDate(QDate(2011, 7, 24));
        // The path's folder does not exist; the test passes only if the window never gets as far
        // as asking for a file.
        run.exportTo(window, QStringLiteral("BtnCsv"), QStringLiteral("/nergens/uren.csv"));
        QCOMPARE(run.program.messages.lastText(), ReportWindow::InvalidPeriodMessage);
        // No save dialog was asked for.
        QVERIFY(run.program.messages.saveRequests.isEmpty());
    }

    // Supplies the "language" column that screenshots fetches.
    void screenshots_data() { Screenshots::languageRows(); }
    void screenshots()
    {
        QFETCH(int, language);
        ExportProgram run(language);
        TFormUrenExporteren *window = run.open(QStringLiteral("Marie"));
        QVERIFY(window);
        // Waits until the window is shown before it is captured.
        QTRY_VERIFY(window->isVisible());
        // With its title bar, as it stands in the main window.
        Screenshots::save(window->parentWidget(), QStringLiteral("export-entries-%1").arg(language));
    }
};

VEK_TEST_CLASS(EntryExportTest)
#include "EntryExportTest.moc"
