/*
 * Drives the two report windows through a running program on a seeded test database: hours per
 * user, and hours per customer and project. The clock is fixed, and message boxes, file choosers
 * and the printer are replaced by fakes. ReportProgram seeds users, customers, projects,
 * activities and entries, starts the program and logs in as the manager; each test opens a window
 * through its main-window action, sets controls by object name and presses buttons as a user
 * would. Results are read back from the query log, the prepared report's page texts and chart
 * bands, the recorded messages and the files written. The preview's paging, zoom and find are
 * checked down to screen pixels.
 */
#include "ReportWindow.h"
#include "Clock.h"
#include "DateTexts.h"
#include "HostileInputs.h"
#include "PrinterChooser.h"
#include "ReportFixture.h"
#include "ReportOutputs.h"
#include "ReportPreviewWindow.h"
#include "ReportSearch.h"
#include "RunningProgram.h"
#include "Screenshots.h"
#include "TFormMain.h"
#include "TFormUrenPerGebruiker.h"
#include "TFormUrenPerKlantProject.h"
#include "TestRegistry.h"
#include "TextMeasurer.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainterPath>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>

using namespace ReportFixture;

namespace {

// While a message is shown, `whileShown` runs, as a person would look at the program behind the open box.
// Installed after the program's own fake.
class SaveFileMessages : public FakeMessageService
{
public:
    // whileShown runs before the base class records the message, so it sees the program as it is
    // when the box opens: for example, whether the preview or the file already exists.
    bool show(Kind kind, const QString &text) override
    {
        if (whileShown)
            whileShown();
        return FakeMessageService::show(kind, text);
    }
    // Empty unless a test sets it; it then runs at every message. It captures the test's locals by
    // reference, so a test sets it only where those locals outlive the press.
    std::function<void()> whileShown;
};

// Prints to a PDF file instead of asking for a printer.
class PdfPrinterChooser : public PrinterChooser
{
public:
    // Construction makes this the chooser the program asks, and destruction removes it again. The
    // object must therefore live until the print press is over.
    explicit PdfPrinterChooser(QString path) : m_path(std::move(path)) { install(this); }
    ~PdfPrinterChooser() override { install(nullptr); }
    // Acts as if the user confirmed a printer: the output goes to a PDF at m_path. calls tells a
    // test whether a print was asked for at all.
    bool choose(QPrinter &printer) override
    {
        ++calls;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        return true;
    }
    int calls = 0;

private:
    QString m_path;
};

// The program with a few users, customers, projects, activities and entries around the week of 25 July 2011,
// logged in as the manager "beheerder", on Wednesday 27 July 2011.
class ReportProgram
{
public:
    // The clock is fixed, the rows are inserted and the language is set before start(), so the
    // proposed week, the printed moment, the choice lists and the texts all use them from the
    // first window opened.
    explicit ReportProgram(int language = 1, const QDateTime &now = QDateTime(QDate(2011, 7, 27), QTime(10, 0)))
    {
        Clock::setFixed(now);
        TestDatabase &db = program.db;
        anna = addUser(db, QStringLiteral("Anna"));
        piet = addUser(db, QStringLiteral("Piet"));
        klantA = addCustomer(db, QStringLiteral("Klant A"));
        klantB = addCustomer(db, QStringLiteral("Klant B"));
        klantC = addCustomer(db, QStringLiteral("Klant C"));
        project1 = addProject(db, QStringLiteral("Project 1"));
        project2 = addProject(db, QStringLiteral("Project 2"));
        project3 = addProject(db, QStringLiteral("Project 3"));
        ontwerp = addActivity(db, QStringLiteral("ONT"), QStringLiteral("Ontwerp"));
        verlof = addActivity(db, QStringLiteral("VRL"), QStringLiteral("Verlof"), false);
        // Key 1 is the manager logged in below (its key is "1" in the user list). The manager sees
        // customers A and B only, and customer C with project 3 is reachable by no user.
        link(db, QStringLiteral("gebruikers_klanten"), 1, klantA);
        link(db, QStringLiteral("gebruikers_klanten"), 1, klantB);
        link(db, QStringLiteral("klanten_projecten"), klantA, project1);
        link(db, QStringLiteral("klanten_projecten"), klantA, project2);
        link(db, QStringLiteral("klanten_projecten"), klantB, project2);
        link(db, QStringLiteral("klanten_projecten"), klantC, project3);
        // Seven entries: anna's first two share a day and add up to 04:15, and piet's last two
        // share a day and add up to 02:30.
        addEntry(db, anna, "28-07-2011", "08:30", "10:15", klantA, project1, ontwerp, "Schetsen");
        addEntry(db, anna, "28-07-2011", "10:15", "12:45", klantA, project1, ontwerp);
        // The only entry of a non-counting activity: the customer report leaves it out, and the
        // hours per user show it with 00:00.
        addEntry(db, anna, "01-08-2011", "09:00", "10:00", klantA, project1, verlof);
        addEntry(db, anna, "04-08-2011", "09:00", "10:00", klantA, project1, ontwerp);
        addEntry(db, piet, "31-07-2011", "13:00", "14:00", klantB, project2, ontwerp);
        addEntry(db, piet, "03-08-2011", "08:00", "09:45", klantA, project1, ontwerp);
        addEntry(db, piet, "03-08-2011", "13:00", "13:45", klantA, project1, ontwerp);
        program.configuration.Language = language;
        program.start();
        program.login(QStringLiteral("beheerder"), QStringLiteral("welkom"));
    }
    // Restores the real clock, so a later test does not run at the fixed moment.
    ~ReportProgram() { Clock::useSystem(); }

    template <typename Window> Window *open(const QString &action, const QString &kind)
    {
        // Triggers the main-window action named `action`, then looks the window up by its class
        // name. The cast gives null when no such window was made, which the test for a failing
        // window creation relies on.
        program.main().action(action)->trigger();
        return qobject_cast<Window *>(program.child(kind));
    }
    TFormUrenPerGebruiker *openUserReport()
    {
        return open<TFormUrenPerGebruiker>(QStringLiteral("UrenPerGebruiker"), QStringLiteral("TFormUrenPerGebruiker"));
    }
    TFormUrenPerKlantProject *openCustomerReport()
    {
        return open<TFormUrenPerKlantProject>(QStringLiteral("UrenPerKlantProject"),
                                              QStringLiteral("TFormUrenPerKlantProject"));
    }
    int logged(const QString &like)
    {
        return program.db.value(QStringLiteral("select count(*) from Query_log where QryLog_sql like '%1'").arg(like))
            .toInt();
    }
    QString lastLogged()
    {
        // The most recent logged statement, by insertion order. Its lines end in CRLF, which is
        // why tests compare it with logText().
        return program.db.value(QStringLiteral("select QryLog_sql from Query_log order by rowid desc limit 1"))
            .toString();
    }

    RunningProgram program;
    SaveFileMessages messages; // after the program, so that it is the service in use
    // Keys returned by the add helpers in the constructor; they are used as foreign keys in the
    // entries tests add.
    int anna = 0, piet = 0, klantA = 0, klantB = 0, klantC = 0, project1 = 0, project2 = 0, project3 = 0;
    int ontwerp = 0, verlof = 0;
};

template <typename T> T *control(QWidget *window, const QString &name)
{
    // Searches all descendants by object name. A missing control gives a warning and null, and the
    // caller's dereference then fails right after that warning.
    T *found = window->findChild<T *>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

void setPeriod(QWidget *window, const QDate &from, const QDate &to)
{
    // DateTimePicker1 is the start of the period and DateTimePicker2 its end.
    control<QDateEdit>(window, QStringLiteral("DateTimePicker1"))->setDate(from);
    control<QDateEdit>(window, QStringLiteral("DateTimePicker2"))->setDate(to);
}

void press(QWidget *window, const QString &button)
{
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

// Clicks a radio button on its label, as a user does (its middle may lie beyond the text).
void click(QRadioButton *button)
{
    // y is half the height, so the click lands on the button's vertical middle at x = 10.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
}

void choose(QComboBox *combo, const QString &text)
{
    // If the text is not in the list, findText gives -1 and the combo is left with no current
    // item.
    combo->setCurrentIndex(combo->findText(text));
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so it is
    // emitted here to run the window's reaction to a user's choice.
    emit combo->activated(combo->currentIndex());
}

QStringList comboItems(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QString logText(const QStringList &lines)
{
    // {"a", "b"} gives "a\r\nb\r\n": each line, including the last, ends in CRLF, as the query log
    // stores statements.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Whether `lines`, the wrap of `text`, break it only between characters as a reader sees them (a joined emoji
// is one) and leave out nothing but the blanks at the breaks.
bool breaksBetweenCharacters(const QString &text, const QStringList &lines)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype at = 0;
    for (const QString &line : lines) {
        // Blanks dropped at a break are skipped in the text unless the line itself begins with
        // one.
        while (at < text.size() && text.at(at) == QLatin1Char(' ') && !line.startsWith(QLatin1Char(' ')))
            ++at;
        // The line must be the very next stretch of the text; any change or gap fails.
        if (text.mid(at, line.size()) != line)
            return false;
        at += line.size();
        characters.setPosition(at);
        // A line ending inside a character, such as between the parts of a joined emoji, fails.
        if (!characters.isAtBoundary())
            return false;
    }
    // Every character must be used up, so a lost tail fails too. Example: "ab cd" with {"ab",
    // "cd"} matches to 2, skips the blank to 3, matches to 5 = size, which gives true.
    return at == text.size();
}

// The characters of `text` (as a reader sees them) that the report's font, with the fonts it falls back on, prints
// as an empty box, or as nothing in a PDF, which embeds only outlines (a colour emoji font has pictures).
QStringList unprintable(const QString &text, const ReportFont &font)
{
    // The whole text is laid out as one line in the report's font, so each character gets the
    // glyphs of whichever fallback font the layout picks for it.
    QTextLayout layout(text, TextMeasurer::font(font));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList found;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // Walks the text one character at a time as a reader sees it: each range from start to end is
    // one grapheme.
    for (qsizetype start = 0, end = characters.toNextBoundary(); end > start;
         start = end, end = characters.toNextBoundary()) {
        const QString character = text.mid(start, end - start);
        // Blanks are skipped, because they legitimately have no outline.
        if (character.trimmed().isEmpty())
            continue;
        bool box = false;
        bool outlined = false;
        for (const QGlyphRun &run : layout.glyphRuns(int(start), int(end - start)))
            for (const quint32 glyph : run.glyphIndexes()) {
                // Glyph index 0 is the font's missing-glyph box.
                box = box || glyph == 0;
                // A glyph with an empty outline draws nothing in a PDF; a colour emoji font gives
                // such glyphs. One glyph with an outline is enough for the character.
                outlined = outlined || !run.rawFont().pathForGlyph(glyph).isEmpty();
            }
        if (box || !outlined)
            found << character;
    }
    return found;
}

// A preview of Anna's July: a page or more per week, with the word "sleutel" in two remarks on later pages.
ReportPreviewWindow *longPreview(ReportProgram &run)
{
    // 30 days × 6 one-hour entries from 08:00 to 14:00 gives 180 entries besides the fixture's.
    // The two remarks fall on the 13:00 entries of day 12 and day 24, so they are far apart in the
    // report.
    for (int day = 0; day < 30; ++day)
        for (int hour = 8; hour < 14; ++hour) {
            QString remark;
            if ((day == 12 || day == 24) && hour == 13)
                remark = day == 12 ? QStringLiteral("Sleutel ophalen") : QStringLiteral("De sleutel terugbrengen");
            addEntry(run.program.db, run.anna, DateTexts::DateToText(QDate(2011, 7, 1).addDays(day)),
                     QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')),
                     QStringLiteral("%1:00").arg(hour + 1, 2, 10, QLatin1Char('0')), run.klantA, run.project1,
                     run.ontwerp, remark);
        }
    auto *window = run.openUserReport();
    // Index 0 is the first user in the name-sorted list, the one the entries are added for.
    control<QComboBox>(window, QStringLiteral("ComboBox1"))->setCurrentIndex(0);
    setPeriod(window, QDate(2011, 7, 1), QDate(2011, 7, 31));
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("BtnPreview")), Qt::LeftButton);
    return qobject_cast<ReportPreviewWindow *>(window->previewWindow());
}

// The match at `rect` (millimetres on its page) is marked on the shown page and lies in the visible part.
bool matchMarkedAndInView(ReportPreviewWindow *preview, const QRectF &rect)
{
    auto *image = control<QLabel>(preview, QStringLiteral("PageImage"));
    auto *panel = control<QScrollArea>(preview, QStringLiteral("PagePanel"));
    // Logical dots per inch times zoom, divided by 25.4 mm per inch: at 96 dpi and zoom 1, 1 mm is
    // about 3.78 dots, so a 10 mm match is about 38 dots wide.
    const double dotsPerMm = preview->logicalDpiX() * preview->zoom() / 25.4;
    const QRect onPage = QRectF(rect.topLeft() * dotsPerMm, rect.size() * dotsPerMm).toRect();
    const QImage page = image->pixmap().toImage();
    int marked = 0;
    // Counts pixels with high red and green and low blue, the yellowish colour of the marking;
    // more than a quarter of the match's area must have it.
    for (int y = onPage.top(); y <= onPage.bottom(); ++y)
        for (int x = onPage.left(); x <= onPage.right(); ++x) {
            const QColor colour = page.pixelColor(x, y);
            marked += colour.red() > 200 && colour.green() > 180 && colour.blue() < 100;
        }
    // The match's place in the scroll area's viewport: the label's margin is added because the
    // page image is drawn inside it. The whole match must fit in the viewport.
    const QRect inView(image->mapTo(panel->viewport(), onPage.topLeft() + QPoint(image->margin(), image->margin())),
                       onPage.size());
    return marked > onPage.width() * onPage.height() / 4 && panel->viewport()->rect().contains(inView);
}

// A period that holds all fixture entries but anna's last, which lies just after its end.
const QDate July28(2011, 7, 28);
const QDate August3(2011, 8, 3);

} // namespace

class ReportWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void theCurrentWeekIsProposed_data()
    {
        QTest::addColumn<QDate>("today");
        // Three days of one week, including its Monday and its Sunday; each must propose that same
        // Monday to Sunday.
        QTest::newRow("Wednesday") << QDate(2011, 7, 27);
        QTest::newRow("Monday") << QDate(2011, 7, 25);
        QTest::newRow("Sunday") << QDate(2011, 7, 31);
    }
    void theCurrentWeekIsProposed()
    {
        QFETCH(QDate, today);
        // Each day is tested late in the day (23:59), not only at the fixture's morning hour.
        ReportProgram run(1, QDateTime(today, QTime(23, 59)));
        for (QWidget *window :
             {static_cast<QWidget *>(run.openUserReport()), static_cast<QWidget *>(run.openCustomerReport())}) {
            QVERIFY(window);
            QCOMPARE(control<QDateEdit>(window, QStringLiteral("DateTimePicker1"))->date(), QDate(2011, 7, 25));
            QCOMPARE(control<QDateEdit>(window, QStringLiteral("DateTimePicker2"))->date(), QDate(2011, 7, 31));
        }
    }

    void thePeriodIsChecked_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("reportQueries");
        // A reversed period is refused before any statement runs, so 0 main statements are logged.
        QTest::newRow("end before start") << July28 << July28.addDays(-1) << "Ongeldige periode." << 0;
        // A day with no entries runs the statement once and then reports that no data was found.
        QTest::newRow("one day without entries")
            << QDate(2011, 7, 29) << QDate(2011, 7, 29) << "Geen gegevens gevonden." << 1;
        QTest::newRow("one day with entries") << July28 << July28 << QString() << 1;
    }
    void thePeriodIsChecked()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        QFETCH(int, reportQueries);
        ReportProgram run;
        TFormUrenPerGebruiker *window = run.openUserReport();
        // RadioButton2 reports on all users, so no user filter applies.
        control<QRadioButton>(window, QStringLiteral("RadioButton2"))->setChecked(true);
        setPeriod(window, from, to);
        // Clears what opening the window recorded, so only the press's messages count.
        run.messages.reset();
        press(window, QStringLiteral("BtnPreview"));
        if (message.isEmpty()) {
            QVERIFY(run.messages.messages.isEmpty());
            QVERIFY(window->previewWindow());
        } else {
            QCOMPARE(run.messages.messages.size(), 1);
            QCOMPARE(run.messages.messages[0].first, MessageService::Kind::Error);
            QCOMPARE(run.messages.lastText(), message);
            // The error comes with exactly one beep.
            QCOMPARE(run.messages.beeps, 1);
            QVERIFY(!window->previewWindow());
        }
        QCOMPARE(run.logged(QStringLiteral("/* hoofdquery%")), reportQueries);
    }

    void hoursPerUserStatementIsLoggedOncePerPress()
    {
        ReportProgram run;
        TFormUrenPerGebruiker *window = run.openUserReport();
        QComboBox *users = control<QComboBox>(window, QStringLiteral("ComboBox1"));
        // The users are listed by name, and userKeys() holds their keys in the same order; the
        // manager has key 1 and is chosen at first.
        QCOMPARE(comboItems(users), (QStringList{"Anna", "Piet", "beheerder"}));
        QCOMPARE(users->currentText(), QStringLiteral("beheerder"));
        QCOMPARE(window->userKeys(), (QStringList{QString::number(run.anna), QString::number(run.piet), "1"}));
        QCOMPARE(run.lastLogged(), logText({"select * from gebruikers order by Gebr_naam"}));

        users->setCurrentIndex(0);
        setPeriod(window, July28, August3);
        // The period bounds appear in the sortable date form that addEntry stores in
        // Uren_datum_mysql.
        const QStringList head{
            "/* hoofdquery uren per gebruiker */",
            "select *",
            "from urenregistratie, gebruikers, klanten, projecten, activiteiten",
            "where Uren_fk_gebruiker   = Gebr_seqnr",
            "and   Uren_fk_klant       = Klnt_seqnr",
            "and   Uren_fk_project     = Proj_seqnr",
            "and   Uren_fk_activiteit  = Act_seqnr",
            "and   Uren_datum_mysql   >= '20110728'",
            "and   Uren_datum_mysql   <= '20110803'",
        };
        const QString order = QStringLiteral("order by Gebr_naam, Uren_datum_mysql, Uren_tijd_van, Uren_tijd_tot");
        press(window, QStringLiteral("BtnPreview"));
        QCOMPARE(run.logged(QStringLiteral("/* hoofdquery%")), 1);
        // With one user chosen, a user filter comes between the period and the order.
        QCOMPARE(run.lastLogged(),
                 logText(head + QStringList{QStringLiteral("and Uren_fk_gebruiker = %1").arg(run.anna), order}));

        control<QRadioButton>(window, QStringLiteral("RadioButton2"))->setChecked(true);
        press(window, QStringLiteral("BtnPreview"));
        QCOMPARE(run.logged(QStringLiteral("/* hoofdquery%")), 2);
        // With all users, the statement is the same but without the user filter, and each press
        // logs one more.
        QCOMPARE(run.lastLogged(), logText(head + QStringList{order}));
        // "Alle gebruikers" leaves the user choice as it was.
        QCOMPARE(users->currentText(), QStringLiteral("Anna"));
        QVERIFY(run.messages.messages.isEmpty());
    }

    void hoursPerUserReport()
    {
        ReportProgram run;
        TFormUrenPerGebruiker *window = run.openUserReport();
        control<QRadioButton>(window, QStringLiteral("RadioButton2"))->setChecked(true);
        setPeriod(window, July28, August3);
        press(window, QStringLiteral("BtnPreview"));
        const auto report = window->lastReport();
        QVERIFY(report);
        // The week's entries fit on one page.
        QCOMPARE(report->pageCount(), 1);
        const QStringList texts = report->pageTexts(0);
        const QStringList captions{"Van", "Tot", "Code", "Activiteit", "Opmerkingen", "Tijdsduur"};
        // Page texts in order: title, period, user heading, then for each day its heading, the
        // column captions, one row of six texts per entry, and the day's total.
        QStringList expected{"VEK Rozuvadovazivad", "Periode: donderdag 28-07-2011 t/m woensdag 03-08-2011",
                             "Gebruiker: Anna", "28-07-2011"};
        // 08:30 to 10:15 is 01:45 and 10:15 to 12:45 is 02:30, so the day's total is 04:15.
        expected << captions << QStringList{"08:30", "10:15", "ONT", "Ontwerp", "Schetsen", "01:45"}
                 << QStringList{"10:15", "12:45", "ONT", "Ontwerp", "", "02:30"} << "Gewerkte uren"
                 << "04:15"
                 << "01-08-2011" << captions << QStringList{"09:00", "10:00", "VRL", "Verlof", "", "00:00"}
                 << "Gewerkte uren"
                 << "00:00"
                 // The last day of the period is included, 28-07 to 31-07 before 01-08 to 03-08.
                 << "Gebruiker: Piet"
                 << "31-07-2011" << captions << QStringList{"13:00", "14:00", "ONT", "Ontwerp", "", "01:00"}
                 << "Gewerkte uren"
                 << "01:00"
                 << "03-08-2011" << captions << QStringList{"08:00", "09:45", "ONT", "Ontwerp", "", "01:45"}
                 << QStringList{"13:00", "13:45", "ONT", "Ontwerp", "", "00:45"} << "Gewerkte uren"
                 << "02:30";
        // The last two texts are the printed moment, which is not compared here, and the page
        // number.
        QCOMPARE(texts.mid(0, texts.size() - 2), expected);
        QCOMPARE(texts.last(), QStringLiteral("pagina 1 van 1"));
    }

    // However an entry's times were stored, it counts the same in both reports, and the hours per user show its
    // times as HH:MM, on the pages and in the spreadsheet alike (a time with seconds would run into the next
    // column).
    void storedTimeFormsCountTheSame_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shownFrom");
        QTest::addColumn<QString>("shownTo");
        QTest::newRow("HH:MM") << "08:30"
                               << "10:15"
                               << "08:30"
                               << "10:15";
        QTest::newRow("one hour digit") << "8:30"
                                        << "10:15"
                                        << "08:30"
                                        << "10:15";
        QTest::newRow("with seconds") << "08:30:00"
                                      << "10:15:00"
                                      << "08:30"
                                      << "10:15";
        QTest::newRow("seconds dropped") << "8:30"
                                         << "10:15:59"
                                         << "08:30"
                                         << "10:15";
        // Blanks around a stored time are ignored both in counting and in showing.
        QTest::newRow("blanks around") << " 08:30"
                                       << "10:15 "
                                       << "08:30"
                                       << "10:15";
    }
    void storedTimeFormsCountTheSame()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, shownFrom);
        QFETCH(QString, shownTo);
        ReportProgram run;
        QTemporaryDir folder;
        const QDate day(2011, 7, 29);
        // The tested entry lasts 01:45 and the second lasts 01:00, so the day totals 02:45
        // whichever form is stored.
        addEntry(run.program.db, run.anna, "29-07-2011", from, to, run.klantA, run.project1, run.ontwerp);
        addEntry(run.program.db, run.anna, "29-07-2011", "14:00", "15:00", run.klantA, run.project1, run.ontwerp);

        TFormUrenPerGebruiker *users = run.openUserReport();
        control<QComboBox>(users, QStringLiteral("ComboBox1"))->setCurrentIndex(0);
        setPeriod(users, day, day);
        press(users, QStringLiteral("BtnPreview"));
        QVERIFY(users->lastReport());
        QStringList texts = users->lastReport()->pageTexts(0);
        // Finds the row by its shown start and compares its six columns: from, to, code, activity,
        // an empty remark and the duration.
        QCOMPARE(texts.mid(texts.indexOf(shownFrom), 6),
                 (QStringList{shownFrom, shownTo, "ONT", "Ontwerp", "", "01:45"}));
        // The day's total sits just before the printed moment and the page number.
        QCOMPARE(texts.mid(texts.size() - 4, 2), (QStringList{"Gewerkte uren", "02:45"}));
        // The fake save dialog answers with this path.
        run.messages.chosenFile = folder.filePath(QStringLiteral("uren.xlsx"));
        press(users, QStringLiteral("BtnExcel"));
        const QVector<SpreadsheetCell> cells = spreadsheetCells(run.messages.chosenFile);
        // Exactly one cell holds each time in its HH:MM form, so no cell holds the stored form
        // with seconds.
        QCOMPARE(cellsWith(cells, shownFrom).size(), 1);
        QCOMPARE(cellsWith(cells, shownTo).size(), 1);

        TFormUrenPerKlantProject *customers = run.openCustomerReport();
        setPeriod(customers, day, day);
        press(customers, QStringLiteral("BtnPreview"));
        QVERIFY(customers->lastReport());
        texts = customers->lastReport()->pageTexts(0);
        // The first row of figures: code, activity, user and the summed 02:45.
        QCOMPARE(texts.mid(9, 4), (QStringList{"ONT", "Ontwerp", "Anna", "02:45"}));
        // The chart band's last item; with one user there is one bar.
        const QVector<ChartBar> bars = customers->lastReport()->instance(1).items.last().bars;
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars[0].value, 2.0); // whole hours per entry: 1 (of 01:45) + 1
        QVERIFY2(run.messages.messages.isEmpty(), qPrintable(run.messages.lastText()));
    }

    // An entry whose times cannot be counted counts 0: the report is made as pressed, and then one message
    // names the entry, in both reports. Entries of activities that do not count are not named.
    void anUncountableEntryIsNamedAfterTheReport_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("counts");
        QTest::addColumn<QString>("button");
        QTest::newRow("unreadable start, preview") << "8h"
                                                   << "10:00" << true << "BtnPreview";
        QTest::newRow("empty start, print") << ""
                                            << "10:00" << true << "BtnPrint";
        QTest::newRow("end before start, export") << "12:00"
                                                  << "11:00" << true << "BtnExcel";
        QTest::newRow("activity that does not count") << "8h"
                                                      << "10:00" << false << "BtnPreview";
    }
    void anUncountableEntryIsNamedAfterTheReport()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, counts);
        QFETCH(QString, button);
        ReportProgram run;
        QTemporaryDir folder;
        // Taking the printer over means the print press writes a PDF instead of asking for a
        // printer.
        PdfPrinterChooser printer(folder.filePath(QStringLiteral("printer.pdf")));
        addEntry(run.program.db, run.anna, "29-07-2011", from, to, run.klantA, run.project1,
                 counts ? run.ontwerp : run.verlof);
        const QString named = QStringLiteral("Anna, 29-07-2011: \"%1\" - \"%2\"").arg(from, to);
        const QString expected =
            QStringLiteral("Deze uren zijn niet meegeteld: de tijden zijn niet te lezen of de eindtijd ligt voor de "
                           "begintijd.\n") +
            named;

        for (ReportWindow *window :
             std::initializer_list<ReportWindow *>{run.openUserReport(), run.openCustomerReport()}) {
            if (auto *users = qobject_cast<TFormUrenPerGebruiker *>(window))
                control<QRadioButton>(users, QStringLiteral("RadioButton2"))->setChecked(true);
            setPeriod(window, July28, August3);
            // Each window exports to its own file, named after the window.
            const QString file = folder.filePath(window->objectName() + QStringLiteral(".xlsx"));
            run.messages.chosenFile = file;
            run.messages.reset();
            // Remembers the print count before the press, so the check inside whileShown can see
            // whether this press printed.
            const int printed = printer.calls;
            bool reportOut = false;
            // Records, at the moment the message opens, whether the pressed button's output is
            // already there: the preview, one more print, or the written file. The message must
            // come after the report.
            run.messages.whileShown = [&] {
                reportOut = button == QLatin1String("BtnPreview") ? window->previewWindow() != nullptr
                            : button == QLatin1String("BtnPrint") ? printer.calls == printed + 1
                                                                  : QFileInfo::exists(file);
            };
            press(window, button);
            QVERIFY(window->lastReport());
            if (!counts) {
                QVERIFY2(run.messages.messages.isEmpty(), qPrintable(run.messages.lastText()));
                continue;
            }
            // One information message, not an error: its first line explains, and the second names
            // the user, date and the two stored times in quotes.
            QCOMPARE(run.messages.messages.size(), 1);
            QCOMPARE(run.messages.messages[0].first, MessageService::Kind::Information);
            QCOMPARE(run.messages.lastText(), expected);
            QVERIFY(reportOut);
        }
        // The hours per user list the entry with no duration; the day counts nothing for it.
        auto *users = qobject_cast<TFormUrenPerGebruiker *>(run.program.child(QStringLiteral("TFormUrenPerGebruiker")));
        const QStringList texts = users->lastReport()->pageTexts(0);
        // Index of the day heading. row+1 to row+6 are the six captions, row+7 to row+12 the
        // entry's six texts, and row+13 and row+14 the day's total.
        const int row = int(texts.indexOf(QStringLiteral("29-07-2011")));
        QVERIFY(row > 0);
        QCOMPARE(texts.mid(row + 7, 6),
                 (QStringList{from, to, counts ? "ONT" : "VRL", counts ? "Ontwerp" : "Verlof", "", "00:00"}));
        QCOMPARE(texts.mid(row + 13, 2), (QStringList{"Gewerkte uren", "00:00"}));
    }

    void aFailingReportStatementShowsTheDatabaseText()
    {
        ReportProgram run;
        TFormUrenPerGebruiker *window = run.openUserReport();
        // Without that table, the report statement fails in the database.
        QVERIFY(run.program.db.exec(QStringLiteral("drop table activiteiten")));
        setPeriod(window, July28, August3);
        press(window, QStringLiteral("BtnPreview"));
        QCOMPARE(run.messages.messages.size(), 1);
        QCOMPARE(run.messages.messages[0].first, MessageService::Kind::Error);
        // The message carries the database's own error text, which names the missing table.
        QVERIFY2(run.messages.lastText().contains(QStringLiteral("activiteiten")), qPrintable(run.messages.lastText()));
        QVERIFY(!window->previewWindow());
        // A failed statement keeps no prepared report and opens no preview.
        QVERIFY(!window->lastReport());
    }

    // A message of a report window never opens over a status panel that says it is loading. The box runs the
    // event loop while a person reads it, so the ready status shows meanwhile.
    void noMessageOpensOverTheLoadingStatus_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::newRow("no data") << "no data"
                                 << "Geen gegevens gevonden.";
        QTest::newRow("uncounted entry") << "uncounted entry"
                                         << "Deze uren zijn niet meegeteld";
        QTest::newRow("report statement fails") << "report statement fails"
                                                << "activiteiten";
        QTest::newRow("window creation fails") << "window creation fails"
                                               << "gebruikers";
    }
    void noMessageOpensOverTheLoadingStatus()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        ReportProgram run;
        auto *panel = run.program.main().findChild<QLabel *>(QStringLiteral("StatusPanel4"));
        QVERIFY(panel);
        QStringList seen;
        // The 300 ms wait runs the event loop, so any status update that is still due is painted
        // before the panel's text is read.
        run.messages.whileShown = [&] {
            QTest::qWait(300);
            seen << panel->text();
        };
        if (situation == QLatin1String("window creation fails")) {
            // Without the users table, the user report window cannot be made, so open() gives
            // null.
            QVERIFY(run.program.db.exec(QStringLiteral("drop table gebruikers")));
            QVERIFY(!run.openUserReport());
        } else {
            if (situation == QLatin1String("uncounted entry"))
                addEntry(run.program.db, run.anna, "29-07-2011", "8h", "10:00", run.klantA, run.project1, run.ontwerp);
            TFormUrenPerGebruiker *window = run.openUserReport();
            control<QRadioButton>(window, QStringLiteral("RadioButton2"))->setChecked(true);
            if (situation == QLatin1String("no data"))
                setPeriod(window, QDate(2011, 7, 29), QDate(2011, 7, 29));
            else
                setPeriod(window, July28, August3);
            // The table is dropped after the window opened, so the window is made and only the
            // press fails.
            if (situation == QLatin1String("report statement fails"))
                QVERIFY(run.program.db.exec(QStringLiteral("drop table activiteiten")));
            press(window, QStringLiteral("BtnPreview"));
        }
        QCOMPARE(run.messages.messages.size(), 1);
        QVERIFY2(run.messages.lastText().contains(message), qPrintable(run.messages.lastText()));
        // Each situation showed one message, and the panel read the ready status when it opened.
        QCOMPARE(seen, QStringList{QStringLiteral("Status: klaar.")});
    }

    void customerAndProjectChoices()
    {
        ReportProgram run;
        TFormUrenPerKlantProject *window = run.openCustomerReport();
        QComboBox *customers = control<QComboBox>(window, QStringLiteral("ComboBox1"));
        QComboBox *projects = control<QComboBox>(window, QStringLiteral("ComboBox2"));
        // Only customers linked to the manager are offered; customer C has no link. The first is
        // chosen.
        QCOMPARE(comboItems(customers), (QStringList{"Klant A", "Klant B"}));
        QCOMPARE(customers->currentIndex(), 0);
        // The projects linked to customer A.
        QCOMPARE(comboItems(projects), (QStringList{"Project 1", "Project 2"}));
        QCOMPARE(projects->currentIndex(), 0);

        choose(customers, QStringLiteral("Klant B"));
        // Choosing customer B narrows the projects to its own, and projectKeys() follows the list.
        QCOMPARE(comboItems(projects), (QStringList{"Project 2"}));
        QCOMPARE(window->projectKeys(), QStringList{QString::number(run.project2)});

        click(control<QRadioButton>(window, QStringLiteral("RadioButton2")));
        // All customers: the distinct projects of every customer linked to the manager, so project
        // 3 is left out.
        QCOMPARE(comboItems(projects), (QStringList{"Project 1", "Project 2"}));
        QCOMPARE(projects->currentIndex(), 0);
        QCOMPARE(run.lastLogged(), logText({
                                       "select distinct(Proj_naam), Proj_seqnr",
                                       "from projecten, klanten_projecten, klanten, gebruikers_klanten, gebruikers",
                                       "where Proj_seqnr = KlntProj_fk_project",
                                       "and   KlntProj_fk_klant = Klnt_seqnr",
                                       "and   Klnt_seqnr = GebrKlnt_fk_klant",
                                       "and   GebrKlnt_fk_gebruiker = Gebr_seqnr",
                                       "and   Gebr_seqnr = 1",
                                       "order by Proj_naam",
                                   }));
    }

    void hoursPerCustomerAndProjectReport()
    {
        ReportProgram run;
        TFormUrenPerKlantProject *window = run.openCustomerReport();
        setPeriod(window, July28, August3);
        // Klant A, Project 1: every user's hours on it, also those of users not linked to the customer.
        press(window, QStringLiteral("BtnPreview"));
        // Exactly one customer statement was logged, counted by its opening line.
        QCOMPARE(run.logged(QStringLiteral("select Klnt_naam_org,%")), 1);
        // Only counting activities, the period, and the chosen customer and project; no link table
        // is joined, so every user's hours count.
        QCOMPARE(run.lastLogged(), logText({
                                       "select Klnt_naam_org,",
                                       "       Proj_naam,",
                                       "       Act_code,",
                                       "       Act_omschrijving,",
                                       "       Gebr_naam,",
                                       "       Uren_datum,",
                                       "       Uren_tijd_van,",
                                       "       Uren_tijd_tot",
                                       "from urenregistratie, gebruikers, klanten, projecten, activiteiten",
                                       "where Uren_fk_gebruiker = Gebr_seqnr",
                                       "and   Uren_fk_klant = Klnt_seqnr",
                                       "and   Uren_fk_project = Proj_seqnr",
                                       "and   Uren_fk_activiteit = Act_seqnr",
                                       "and   Act_meetellen = 1",
                                       "and   Uren_datum_mysql >= '20110728'",
                                       "and   Uren_datum_mysql <= '20110803'",
                                       QStringLiteral("and Klnt_seqnr = %1").arg(run.klantA),
                                       QStringLiteral("and Proj_seqnr = %1").arg(run.project1),
                                       "order by Klnt_naam_org,",
                                       "         Proj_naam,",
                                       "         Act_code,",
                                       "         Act_omschrijving,",
                                       "         Gebr_naam",
                                   }));
        auto report = window->lastReport();
        QStringList texts = report->pageTexts(0);
        const QStringList captions{"Code", "Activiteit", "Gebruiker", "Tijdsduur"};
        // Piet's 01:45 and 00:45 sum to 02:30; the leave of Anna does not count.
        const QStringList expected = QStringList{"Activiteiten", "Klant A", "Project 1"}
                                     << captions << QStringList{"ONT", "Ontwerp", "Anna", "04:15"}
                                     << QStringList{"", "", "Piet", "02:30"};
        // The first two and last two texts are skipped; the last two are the printed moment and
        // the page number.
        QCOMPARE(texts.mid(2, texts.size() - 4), expected);
        const QVector<ChartBar> bars = report->instance(1).items.last().bars;
        QCOMPARE(bars.size(), 2);
        // Whole hours are counted per entry: anna's 01:45 gives 1 and her 02:30 gives 2, together
        // 3. Her entry after the period does not count.
        QCOMPARE(bars[0].value, 3.0); // whole hours per entry: 1 + 2
        // piet's 01:45 gives 1 and his 00:45 gives 0.
        QCOMPARE(bars[1].value, 1.0); // 1 + 0: the 45 minutes count no whole hour

        // All customers, one project: the project for every customer it was booked on.
        click(control<QRadioButton>(window, QStringLiteral("RadioButton2")));
        // Project 2 was booked only on customer B (piet's entry), so only that customer appears,
        // and the statement has no customer filter.
        choose(control<QComboBox>(window, QStringLiteral("ComboBox2")), QStringLiteral("Project 2"));
        press(window, QStringLiteral("BtnPreview"));
        texts = window->lastReport()->pageTexts(0);
        const QStringList second = QStringList{"Klant B", "Project 2"}
                                   << captions << QStringList{"ONT", "Ontwerp", "Piet", "01:00"};
        QCOMPARE(texts.mid(3, texts.size() - 5), second);
        QVERIFY(!run.lastLogged().contains(QStringLiteral("Klnt_seqnr = ")));
    }

    void onlyNonCountingHoursGiveNoData()
    {
        ReportProgram run;
        TFormUrenPerKlantProject *window = run.openCustomerReport();
        // That day holds only the leave entry, whose activity does not count, so the statement
        // returns no rows.
        setPeriod(window, QDate(2011, 8, 1), QDate(2011, 8, 1));
        press(window, QStringLiteral("BtnPreview"));
        QCOMPARE(run.messages.lastText(), QStringLiteral("Geen gegevens gevonden."));
    }

    void aUserWithoutCustomersIsToldToChooseOne()
    {
        ReportProgram run;
        run.program.db.exec(QStringLiteral("delete from gebruikers_klanten"));
        TFormUrenPerKlantProject *window = run.openCustomerReport();
        // Without links the manager has no customers, and so no projects.
        QCOMPARE(control<QComboBox>(window, QStringLiteral("ComboBox1"))->count(), 0);
        QCOMPARE(control<QComboBox>(window, QStringLiteral("ComboBox2"))->count(), 0);
        const int logged = run.program.db.count(QStringLiteral("Query_log"));
        press(window, QStringLiteral("BtnPreview"));
        // With one customer wanted and none chosen, the press asks for a customer.
        QCOMPARE(run.messages.lastText(), QStringLiteral("Selecteer eerst de klant."));
        // With all customers, the press needs a project instead and asks for one.
        click(control<QRadioButton>(window, QStringLiteral("RadioButton2")));
        press(window, QStringLiteral("BtnPreview"));
        QCOMPARE(run.messages.lastText(), QStringLiteral("Selecteer eerst het project."));
        // Neither press ran the customer statement.
        QCOMPARE(run.logged(QStringLiteral("select Klnt_naam_org,%")), 0);
        QVERIFY(run.program.db.count(QStringLiteral("Query_log")) >= logged);
    }

    // The footer writes the moment of printing as the interface's language writes dates, whatever the machine's
    // own locale: in the C locale of a server or a container that would be "13 Dec 2026".
    void thePrintedMomentFollowsTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("footer");
        QTest::newRow("Nederlands") << 1 << "afgedrukt op: 13-12-2026 09:05:30";
        QTest::newRow("English") << 2 << "printed on: 13/12/2026 09:05:30";
        QTest::newRow("Deutsch") << 3 << "gedruckt am: 13.12.26 09:05:30";
    }
    void thePrintedMomentFollowsTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, footer);
        ReportProgram run(language, QDateTime(QDate(2026, 12, 13), QTime(9, 5, 30)));
        TFormUrenPerGebruiker *window = run.openUserReport();
        control<QRadioButton>(window, QStringLiteral("RadioButton2"))->setChecked(true);
        setPeriod(window, July28, August3);
        press(window, QStringLiteral("BtnPreview"));
        QVERIFY(window->lastReport());
        const QStringList texts = window->lastReport()->pageTexts(0);
        // The printed moment is the second-to-last page text; the last is the page number.
        QCOMPARE(texts.at(texts.size() - 2), footer);
    }

    void textsFollowTheLanguageAtEveryPress()
    {
        ReportProgram run;
        TFormUrenPerGebruiker *window = run.openUserReport();
        control<QComboBox>(window, QStringLiteral("ComboBox1"))->setCurrentIndex(0);
        setPeriod(window, July28, August3);
        const QStringList expected{
            "Periode: donderdag 28-07-2011 t/m woensdag 03-08-2011",
            "Period: Thursday 28-07-2011 to Wednesday 03-08-2011",
            "Zeitraum: Donnerstag 28-07-2011 bis Mittwoch 03-08-2011",
        };
        const QStringList heading{"Gebruiker: Anna", "User: Anna", "Benutzer: Anna"};
        const QStringList pages{"pagina 1 van 1", "page 1 of 1", "Seite 1 von 1"};
        for (int language = 1; language <= 3; ++language) {
            // A language chosen in the preferences applies from the next window opened on; the report window
            // stays open and translates its report texts at the press.
            run.program.main().configuration().Language = language;
            // Opening a window makes the new language take effect. Closing the window and flushing
            // the deferred deletes removes it before the press, so only the report window stays
            // open.
            run.openCustomerReport()->closeWindow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            press(window, QStringLiteral("BtnPreview"));
            const QStringList texts = window->lastReport()->pageTexts(0);
            // texts[1] is the period line, texts[2] the user heading, and the last text the page
            // number, each in the chosen language.
            QCOMPARE(texts[1], expected[language - 1]);
            QCOMPARE(texts[2], heading[language - 1]);
            QCOMPARE(texts.last(), pages[language - 1]);
            QVERIFY(!texts.join(QString()).contains(QStringLiteral("#####")));
        }
    }

    void previewShowsEachNewPreparationInTheSameWindow()
    {
        ReportProgram run;
        TFormUrenPerGebruiker *window = run.openUserReport();
        control<QRadioButton>(window, QStringLiteral("RadioButton2"))->setChecked(true);
        setPeriod(window, July28, August3);
        press(window, QStringLiteral("BtnPreview"));
        auto *preview = qobject_cast<ReportPreviewWindow *>(window->previewWindow());
        QVERIFY(preview);
        // A new preview opens at zoom 1, inside a subwindow of the main area.
        QCOMPARE(preview->zoom(), 1.0);
        QVERIFY(qobject_cast<QMdiSubWindow *>(preview->parentWidget()));
        const PreparedReport *first = preview->report();
        QCOMPARE(first, window->lastReport().get());

        press(window, QStringLiteral("BtnPreview"));
        // A second press reuses the same preview window but shows the newly prepared report.
        QCOMPARE(window->previewWindow(), preview);
        QVERIFY(preview->report() != first);
        QCOMPARE(preview->report(), window->lastReport().get());
        int previews = 0;
        for (QMdiSubWindow *sub : run.program.main().mdiArea()->subWindowList())
            previews += sub->widget()->objectName() == QLatin1String("FormPreview");
        // Counts the open subwindows holding a preview; there must be exactly one.
        QCOMPARE(previews, 1);
        QCOMPARE(run.logged(QStringLiteral("/* hoofdquery%")), 2);
    }

    void previewNavigationAndZoom()
    {
        ReportProgram run;
        // 180 one-hour entries for one user over 30 days, which is enough for three pages or more.
        for (int day = 0; day < 30; ++day)
            for (int hour = 8; hour < 14; ++hour)
                addEntry(run.program.db, run.anna, DateTexts::DateToText(QDate(2011, 7, 1).addDays(day)),
                         QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')),
                         QStringLiteral("%1:00").arg(hour + 1, 2, 10, QLatin1Char('0')), run.klantA, run.project1,
                         run.ontwerp);
        TFormUrenPerGebruiker *window = run.openUserReport();
        control<QComboBox>(window, QStringLiteral("ComboBox1"))->setCurrentIndex(0);
        setPeriod(window, QDate(2011, 7, 1), QDate(2011, 7, 31));
        press(window, QStringLiteral("BtnPreview"));
        auto *preview = qobject_cast<ReportPreviewWindow *>(window->previewWindow());
        const int pages = preview->report()->pageCount();
        QVERIFY(pages >= 3);
        QLabel *pageLabel = control<QLabel>(preview, QStringLiteral("LabelPage"));
        QCOMPARE(pageLabel->text(), QStringLiteral("pagina 1 van %1").arg(pages));
        // The back button is disabled on the first page, and the forward button on the last.
        QVERIFY(!control<QToolButton>(preview, QStringLiteral("BtnPriorPage"))->isEnabled());
        QTest::mouseClick(control<QToolButton>(preview, QStringLiteral("BtnNextPage")), Qt::LeftButton);
        QCOMPARE(preview->currentPage(), 1);
        QTest::mouseClick(control<QToolButton>(preview, QStringLiteral("BtnLastPage")), Qt::LeftButton);
        QCOMPARE(preview->currentPage(), pages - 1);
        QCOMPARE(pageLabel->text(), QStringLiteral("pagina %1 van %1").arg(pages));
        QVERIFY(!control<QToolButton>(preview, QStringLiteral("BtnNextPage"))->isEnabled());
        QTest::mouseClick(control<QToolButton>(preview, QStringLiteral("BtnFirstPage")), Qt::LeftButton);
        QCOMPARE(preview->currentPage(), 0);

        QLabel *image = control<QLabel>(preview, QStringLiteral("PageImage"));
        const int width = image->pixmap().width();
        // One zoom step gives 125 %, and the page image grows.
        QTest::mouseClick(control<QToolButton>(preview, QStringLiteral("BtnZoomIn")), Qt::LeftButton);
        QCOMPARE(control<QLabel>(preview, QStringLiteral("LabelZoom"))->text(), QStringLiteral("125 %"));
        QVERIFY(image->pixmap().width() > width);
        QTest::mouseClick(control<QToolButton>(preview, QStringLiteral("BtnFitWidth")), Qt::LeftButton);
        // Fitting the width makes the page no wider than the panel and more than three quarters of
        // it.
        QVERIFY(image->width() <= control<QWidget>(preview, QStringLiteral("PagePanel"))->width());
        QVERIFY(image->width() > control<QWidget>(preview, QStringLiteral("PagePanel"))->width() * 3 / 4);
    }

    // Ctrl+F opens the find row; Enter and F3 show the next match, Shift with them the one before: the page of
    // the match, the match marked and in view. The pages are searched as prepared.
    void findInThePreview()
    {
        ReportProgram run;
        ReportPreviewWindow *preview = longPreview(run);
        const PreparedReport *prepared = preview->report();
        // Search is case-insensitive, since the typed "SLEUTEL" must find both remarks. The
        // expected pages and rectangles come from the prepared pages, not from the screen.
        const QVector<ReportSearch::Match> matches = ReportSearch::find(*prepared, QStringLiteral("sleutel"));
        QCOMPARE(matches.size(), 2);
        // Both matches are past the first page, so each step has to change pages.
        QVERIFY(matches[0].page > 0 && matches[1].page > matches[0].page);

        auto *panel = control<QWidget>(preview, QStringLiteral("PanelFind"));
        auto *edit = control<QLineEdit>(preview, QStringLiteral("EditFind"));
        auto *found = control<QLabel>(preview, QStringLiteral("LabelFound"));
        QVERIFY(!panel->isVisible());
        control<QWidget>(preview, QStringLiteral("PagePanel"))->setFocus();
        // The shortcut works while focus is in the page panel, not only in the find row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(panel->isVisible());
        QVERIFY(edit->hasFocus());

        QTest::keyClicks(edit, QStringLiteral("SLEUTEL"));
        const struct
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int match;
        } steps[] = {{Qt::Key_Return, Qt::NoModifier, 0},    {Qt::Key_Return, Qt::NoModifier, 1},
                     {Qt::Key_Return, Qt::ShiftModifier, 0}, {Qt::Key_F3, Qt::NoModifier, 1},
                     {Qt::Key_F3, Qt::NoModifier, 0},        {Qt::Key_F3, Qt::ShiftModifier, 1},
                     {Qt::Key_Enter, Qt::ShiftModifier, 0}};
        for (const auto &step : steps) {
            QTest::keyClick(edit, step.key, step.modifiers);
            QCOMPARE(preview->currentPage(), matches[step.match].page);
            // The label counts the shown match among all matches.
            QCOMPARE(found->text(), QStringLiteral("%1 van 2").arg(step.match + 1));
            QVERIFY(matchMarkedAndInView(preview, matches[step.match].rect));
        }
        // Searching neither prepares the report again nor runs another statement.
        QCOMPARE(preview->report(), prepared);
        QCOMPARE(run.logged(QStringLiteral("/* hoofdquery%")), 1);
        QVERIFY(run.messages.messages.isEmpty());

        // A text that is not there: a message, and the page stays.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("bestaat niet"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(run.messages.messages.size(), 1);
        QCOMPARE(run.messages.messages[0].first, MessageService::Kind::Information);
        QCOMPARE(run.messages.lastText(), QStringLiteral("De tekst \"bestaat niet\" is niet gevonden."));
        QCOMPARE(preview->currentPage(), matches[0].page);
        QVERIFY(found->text().isEmpty());
        // After a failed search the earlier marking is gone.
        QVERIFY(!matchMarkedAndInView(preview, matches[0].rect));

        // Escape closes the row; the find button opens it again with the text kept.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
        QTest::mouseClick(control<QToolButton>(preview, QStringLiteral("BtnFind")), Qt::LeftButton);
        QVERIFY(panel->isVisible());
        // Reopening keeps the text last searched for.
        QCOMPARE(edit->text(), QStringLiteral("bestaat niet"));
    }

    // A remark with emoji prints them with a font that has them, the text around them whole and on its line, and a
    // run wider than the column breaks between whole characters (a joined emoji is one). The PDF's text layer
    // cannot hold characters beyond the first 65536 (most emoji); the words around them stay in it.
    void emojiInARemark_data()
    {
        // A woman, a zero-width joiner and a laptop: one character to a reader, though three code
        // points.
        const QString programmer = QStringLiteral("\U0001F469\u200D\U0001F4BB");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("inPdf"); // a pattern of the PDF's text
        QTest::newRow("joined emoji between words")
            << QStringLiteral("Klaar %1 morgen verder").arg(programmer) << QStringLiteral("Klaar [^\n]*morgen verder");
        QTest::newRow("skin tone, cup and smile") << QStringLiteral("Duim \U0001F44D\U0001F3FD akkoord, koffie \u2615 "
                                                                    "en \U0001F600 einde")
                                                  << QStringLiteral("Duim [^\n]*akkoord, koffie [^\n]*einde");
        // 40 joined emoji are wider than the remark column, so the wrap has to break between them.
        QTest::newRow("a run wider than the column") << programmer.repeated(40) << QString();
        QTest::newRow("a run of thumbs with a skin tone")
            << QStringLiteral("\U0001F44D\U0001F3FD").repeated(41) << QString();
        // Each flag is a pair of regional indicators, and a break between the two halves would
        // fail.
        QTest::newRow("a run of flags") << QStringLiteral("\U0001F1F3\U0001F1F1").repeated(43) << QString();
    }
    void emojiInARemark()
    {
        QFETCH(QString, remark);
        QFETCH(QString, inPdf);
        ReportProgram run;
        QTemporaryDir folder;
        PdfPrinterChooser printer(folder.filePath(QStringLiteral("printer.pdf")));
        addEntry(run.program.db, run.anna, "29-07-2011", "08:00", "09:00", run.klantA, run.project1, run.ontwerp,
                 remark);
        TFormUrenPerGebruiker *window = run.openUserReport();
        control<QComboBox>(window, QStringLiteral("ComboBox1"))->setCurrentIndex(0);
        setPeriod(window, QDate(2011, 7, 29), QDate(2011, 7, 29));
        press(window, QStringLiteral("BtnPrint"));
        const auto report = window->lastReport();
        QVERIFY(report);

        // The placed remark field on the first page; its lines are the text as wrapped for
        // printing.
        const PlacedItem *shown = nullptr;
        const QVector<BandInstance> bands = report->pageBands(0);
        for (const BandInstance &band : bands)
            for (const PlacedItem &item : band.items)
                if (item.object->text == QLatin1String("[Uren_opmerkingen]"))
                    shown = &item;
        QVERIFY(shown);
        // On failure, shows the wrapped lines separated by "|".
        QVERIFY2(breaksBetweenCharacters(remark, shown->lines), qPrintable(shown->lines.join(QLatin1Char('|'))));
        const QStringList missing = unprintable(remark, shown->object->font);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("printed as a box or as nothing: %1 (scripts/install-deps.sh "
                                           "run installs the reports' fonts)")
                                .arg(missing.join(QLatin1Char(' ')))));

        QCOMPARE(printer.calls, 1);
        const QString text = pdfText(folder.filePath(QStringLiteral("printer.pdf")));
        QVERIFY2(text.contains(QStringLiteral("Gebruiker: Anna")), qPrintable(text));
        // Rows whose remark is only emoji have no pattern; their heading alone is checked.
        if (!inPdf.isEmpty())
            QVERIFY2(text.contains(QRegularExpression(inPdf)), qPrintable(text));
    }

    void exportsFromThePreviewAndTheWindow()
    {
        ReportProgram run;
        QTemporaryDir folder;
        TFormUrenPerGebruiker *window = run.openUserReport();
        control<QRadioButton>(window, QStringLiteral("RadioButton2"))->setChecked(true);
        setPeriod(window, July28, August3);

        // The name is given without an extension; the export adds ".xlsx", as the checked path
        // below shows.
        run.messages.chosenFile = folder.filePath(QStringLiteral("uren"));
        press(window, QStringLiteral("BtnExcel"));
        QVERIFY(run.messages.messages.isEmpty());
        QVERIFY(!window->previewWindow());
        // One save request, with the dialog's title and a proposed name ending in the report's
        // name.
        QCOMPARE(run.messages.saveRequests.size(), 1);
        QCOMPARE(run.messages.saveRequests[0][0], QStringLiteral("Exporteren naar Excel"));
        QVERIFY(run.messages.saveRequests[0][1].endsWith(QStringLiteral("Uren per gebruiker.xlsx")));
        QVERIFY(zipEntry(folder.filePath(QStringLiteral("uren.xlsx")), QStringLiteral("xl/sharedStrings.xml"))
                    .contains(QStringLiteral("Gebruiker: Piet")));

        // Installed only now, so the export above did not go through the printer.
        PdfPrinterChooser printer(folder.filePath(QStringLiteral("printer.pdf")));
        press(window, QStringLiteral("BtnPrint"));
        QCOMPARE(printer.calls, 1);
        QVERIFY(pdfText(folder.filePath(QStringLiteral("printer.pdf"))).contains(QStringLiteral("Gebruiker: Piet")));

        press(window, QStringLiteral("BtnPreview"));
        QWidget *preview = window->previewWindow();
        run.messages.chosenFile = folder.filePath(QStringLiteral("voorbeeld.pdf"));
        QTest::mouseClick(control<QToolButton>(preview, QStringLiteral("BtnPdf")), Qt::LeftButton);
        QVERIFY(pdfText(run.messages.chosenFile).contains(QStringLiteral("Gebruiker: Anna")));
        run.messages.chosenFile = folder.filePath(QStringLiteral("voorbeeld.jpg"));
        QTest::mouseClick(control<QToolButton>(preview, QStringLiteral("BtnJpeg")), Qt::LeftButton);
        // The JPEG export writes an image that loads.
        QVERIFY(!QImage(run.messages.chosenFile).isNull());
        QVERIFY(run.messages.messages.isEmpty());

        // A file that cannot be written is reported, and nothing is left under its name.
        run.messages.chosenFile = folder.filePath(QStringLiteral("bestaat-niet/uren.xlsx"));
        QTest::mouseClick(control<QToolButton>(preview, QStringLiteral("BtnExcel")), Qt::LeftButton);
        QCOMPARE(run.messages.lastText(), QStringLiteral("Het bestand kan niet worden opgeslagen."));
        QVERIFY(!QFileInfo::exists(run.messages.chosenFile));

        // Cancelling the file chooser writes nothing and says nothing.
        run.messages.reset();
        // An empty chosen file stands for a cancelled save dialog.
        run.messages.chosenFile.clear();
        press(window, QStringLiteral("BtnExcel"));
        QVERIFY(run.messages.messages.isEmpty());
    }

    // Whatever is typed into a period picker, it keeps a valid date, shows the date the press reports on, and
    // the press ends in one of its own outcomes.
    void hostileTextInAPeriodPicker_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("index");
        const QStringList all = HostileInputs::all();
        for (const char *picker : {"DateTimePicker1", "DateTimePicker2"})
            for (int i = 0; i < all.size(); ++i)
                QTest::addRow("%s %s", picker, HostileInputs::label(all[i]).constData()) << picker << i;
    }
    void hostileTextInAPeriodPicker()
    {
        QFETCH(QString, picker);
        QFETCH(int, index);
        // One program and one window serve every row of this test; they are made at the first row
        // and dropped in cleanupTestCase.
        if (!m_hostilePeriod) {
            m_hostilePeriod = std::make_unique<ReportProgram>();
            m_hostilePeriodWindow = m_hostilePeriod->openUserReport();
            control<QRadioButton>(m_hostilePeriodWindow, QStringLiteral("RadioButton2"))->setChecked(true);
        }
        ReportProgram &run = *m_hostilePeriod;
        TFormUrenPerGebruiker *window = m_hostilePeriodWindow;
        QVERIFY(window);
        // Resets the period, since the previous row may have left any date in either picker.
        setPeriod(window, July28, August3);
        auto *edit = control<QDateEdit>(window, picker);
        edit->setFocus();
        edit->selectAll();
        // A date has a few dozen characters at most; typing the long entries whole would only repeat refusals.
        HostileInputs::typeKeys(edit, HostileInputs::all()[index], 300);
        run.messages.reset();
        const int pressesBefore = run.logged(QStringLiteral("/* hoofdquery%"));
        press(window, QStringLiteral("BtnPreview"));

        for (auto *period : window->findChildren<QDateEdit *>()) {
            QVERIFY(period->date().isValid());
            // Each picker shows its date as the default locale writes it in its own display
            // format.
            QCOMPARE(period->text(), QLocale().toString(period->date(), period->displayFormat()));
        }
        const QDate from = control<QDateEdit>(window, QStringLiteral("DateTimePicker1"))->date();
        const QDate to = control<QDateEdit>(window, QStringLiteral("DateTimePicker2"))->date();
        // A reversed period ends with the refusal alone, and no statement runs.
        if (to < from) {
            QCOMPARE(run.messages.lastText(), QStringLiteral("Ongeldige periode."));
            return;
        }
        // Otherwise the press runs exactly one main statement and ends with either no message or
        // the message that no data was found.
        QCOMPARE(run.logged(QStringLiteral("/* hoofdquery%")), pressesBefore + 1);
        const bool noData =
            run.messages.messages.size() == 1 && run.messages.lastText() == QStringLiteral("Geen gegevens gevonden.");
        QVERIFY2(run.messages.messages.isEmpty() || noData, qPrintable(run.messages.lastText()));
    }
    // Destroys the shared program after the last test. The QPointer to its window then reads null,
    // since the window is gone.
    void cleanupTestCase() { m_hostilePeriod.reset(); }

    void screenshots_data() { Screenshots::languageRows(); }
    void screenshots()
    {
        QFETCH(int, language);
        // Language 1 to 3 picks the file suffix.
        const QString suffix = QStringList{"nl", "en", "de"}[language - 1];
        ReportProgram run(language);
        TFormUrenPerGebruiker *users = run.openUserReport();
        Screenshots::save(users, QStringLiteral("report-users-") + suffix);
        Screenshots::save(&run.program.main(), QStringLiteral("report-users-main-") + suffix);
        TFormUrenPerKlantProject *customers = run.openCustomerReport();
        Screenshots::save(customers, QStringLiteral("report-customers-") + suffix);
        setPeriod(customers, July28, August3);
        click(control<QRadioButton>(customers, QStringLiteral("RadioButton2")));
        click(control<QRadioButton>(customers, QStringLiteral("RadioButton4")));
        press(customers, QStringLiteral("BtnPreview"));
        QVERIFY(customers->previewWindow());
        Screenshots::save(&run.program.main(), QStringLiteral("report-customers-preview-") + suffix);
        control<QRadioButton>(users, QStringLiteral("RadioButton2"))->setChecked(true);
        setPeriod(users, July28, August3);
        press(users, QStringLiteral("BtnPreview"));
        Screenshots::save(users->previewWindow(), QStringLiteral("report-users-preview-") + suffix);
        // The find row with a match marked.
        users->previewWindow()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        auto *find = control<QLineEdit>(users->previewWindow(), QStringLiteral("EditFind"));
        QTest::keyClicks(find, QStringLiteral("ontwerp"));
        QTest::keyClick(find, Qt::Key_Return);
        // Two Returns mark the second match of "ontwerp".
        QTest::keyClick(find, Qt::Key_Return);
        Screenshots::save(users->previewWindow(), QStringLiteral("report-users-preview-find-") + suffix);
        auto *preview = qobject_cast<ReportPreviewWindow *>(customers->previewWindow());
        // Zoom 0.6 fits a whole page in the screenshot.
        preview->setZoom(0.6);
        Screenshots::save(preview, QStringLiteral("report-customers-page-") + suffix);
        // None of these steps may show a message.
        QVERIFY(!run.messages.messages.size());
    }

private:
    // Shared by every row of hostileTextInAPeriodPicker; empty until its first row.
    std::unique_ptr<ReportProgram> m_hostilePeriod;
    // A guarded pointer, so it reads null once the window is destroyed.
    QPointer<TFormUrenPerGebruiker> m_hostilePeriodWindow;
};

VEK_TEST_CLASS(ReportWindowTest)
#include "ReportWindowTest.moc"
