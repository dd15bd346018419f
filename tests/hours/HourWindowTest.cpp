/*
 * Drives the hour registration window through HourFixture, with a fresh fixture in each test slot.
 * The fixture opens the window for a user, finds controls by object name, clicks and types into
 * them, and exposes the program's database and message service for checking. The slots check the
 * entry states (Browse, Adding, Changing, Modified), the enabled-control flags, the stored rows,
 * the messages shown, and the week panel's day totals and gauges. A save, delete or week change
 * hands its refresh to a timer. Tests therefore check refreshKind and the timer right after the
 * action, and use QTRY_COMPARE or waitForRefresh before reading the refreshed values. Data-driven
 * slots pair a _data function with QFETCH and QTEST.
 */
#include "ApplicationLook.h"
#include "Clock.h"
#include "DataGrid.h"
#include "DayTotal.h"
#include "HourFixture.h"
#include "Screenshots.h"
#include "TFormMain.h"
#include "TFormUrenregistratie.h"
#include "TFormZoeken.h"
#include "TestRegistry.h"
#include "WeekPanel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Flags as HourFixture::enabledControls gives them.
const QString BrowseWithRow = QStringLiteral("1 1 0 0 1 0 1 1 1 0");
// These are the expected enabledControls strings, one per entry state: ten space-separated flags
// compared as a whole string, so they must match the fixture's output character for character.
// BrowseWithRow and BrowseEmpty differ only in the second and fifth flags.
const QString BrowseEmpty = QStringLiteral("1 0 0 0 0 0 1 1 1 0");
// Adding and Changing differ only in the third flag. The Modified state is expected to show the
// Adding flags, as changingNeedsADifferenceBeforeSaving checks.
const QString Adding = QStringLiteral("0 0 1 1 0 1 0 0 0 1");
const QString Changing = QStringLiteral("0 0 0 1 0 1 0 0 0 1");

// Reads a progress bar's Highlight colour, because its value alone does not show whether the day
// counts as full.
QColor fill(QProgressBar *bar)
{
    return bar->palette().color(QPalette::Highlight);
}

// Reads a label's WindowText colour, which is used to check the colour of a day total's text.
QColor textColour(QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

// The hour registration window as a user works with it.
class HourWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Piet's week opens on Monday 4 March 2024, ISO week 10. The time boxes list half hours from
    // 06:30 to 19:30, which gives 27 items, so index 7 is 06:30 plus three and a half hours,
    // 10:00.
    void opensOnTheCurrentWeekOfTheUser()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Rozuvadovazivad - Piet"));
        QCOMPARE(f.window->weekStart(), QDate(2024, 3, 4));
        auto *days = f.control<QComboBox>("DT1");
        QCOMPARE(days->count(), 7);
        QCOMPARE(days->itemText(0), QStringLiteral("maandag 04-03-2024"));
        QCOMPARE(days->itemText(6), QStringLiteral("zondag 10-03-2024"));
        auto *from = f.control<QComboBox>("CB1");
        QCOMPARE(from->count(), 27);
        QCOMPARE(from->itemText(0), QStringLiteral("06:30"));
        QCOMPARE(from->itemText(7), QStringLiteral("10:00"));
        QCOMPARE(from->itemText(26), QStringLiteral("19:30"));
        QCOMPARE(f.control<QComboBox>("CB2")->count(), 27);

        // The first entry is current and shown, the state is Browse.
        QCOMPARE(f.listColumn("Uren_tijd_van"), (QStringList{"08:00", "13:00"}));
        // The Tuesday morning entry is first in the list and becomes current. Its day sits at
        // index 1 of the day choice, because Monday is index 0.
        QCOMPARE(f.window->currentKey(), f.tuesdayMorning);
        QCOMPARE(days->currentIndex(), 1);
        QCOMPARE(from->currentText(), QStringLiteral("08:00"));
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QStringLiteral("Alpha BV"));
        QCOMPARE(f.control<QLineEdit>("Edit7")->text(), QStringLiteral("ochtend"));
        QCOMPARE(f.window->state(), EntryState::Browse);
        QCOMPARE(f.enabledControls(), BrowseWithRow);
        // SpeedButton6 is hidden for Piet but visible for Marie's empty week in
        // emptyWeekAndNoDefaultsForSeveralCustomers.
        QVERIFY(!f.control<QToolButton>("SpeedButton6")->isVisibleTo(f.window));
        QCOMPARE(f.control<DataGrid>("DBGrid1")->titleStyle(0), DataGrid::TitleStyle::Bold);

        // The week header and the totals.
        QCOMPARE(f.label("Label23"), QStringLiteral("10"));
        // Label24/Label25 and Label27/Label33 both carry the week's first and last day.
        QCOMPARE(f.label("Label24"), QStringLiteral("04-03-2024"));
        QCOMPARE(f.label("Label25"), QStringLiteral("10-03-2024"));
        QCOMPARE(f.label("Label27"), QStringLiteral("04-03-2024"));
        QCOMPARE(f.label("Label33"), QStringLiteral("10-03-2024"));
        // Label15 to Label21 hold the day totals for Monday to Sunday. Tuesday's two entries add
        // up to eight hours, which fills Gauge2 to 100 and draws the bar and its label in the full
        // colour. The empty Monday gets the red fill and red text.
        QCOMPARE(f.label("Label15"), QStringLiteral("00:00"));
        QCOMPARE(f.label("Label16"), QStringLiteral("08:00"));
        QCOMPARE(f.control<QProgressBar>("Gauge2")->value(), 100);
        QCOMPARE(fill(f.control<QProgressBar>("Gauge2")), QColor(0, 64, 0));
        QCOMPARE(textColour(f.control<QLabel>("Label16")), QColor(0, 64, 0));
        QCOMPARE(fill(f.control<QProgressBar>("Gauge1")), QColor(255, 0, 0));
        QCOMPARE(textColour(f.control<QLabel>("Label15")), WeekPanel::RedText);
        // Each of these labels is expected to carry a tag property of -1.
        for (const char *data : {"Label23", "Label24", "Label25", "Label27", "Label15"})
            QCOMPARE(f.control<QLabel>(data)->property("tag").toInt(), -1);
    }

    // Marie has no entries this week, so the list is empty. Adding then starts on Monday with a
    // blank start time, customer, project and activity, and a customer key of 0.
    void emptyWeekAndNoDefaultsForSeveralCustomers()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Marie")));
        QCOMPARE(f.window->weekList().recordCount(), 0);
        QCOMPARE(f.enabledControls(), BrowseEmpty);
        QVERIFY(f.control<QToolButton>("SpeedButton6")->isVisibleTo(f.window));
        f.click("BtnToevoegen1");
        QCOMPARE(f.window->state(), EntryState::Adding);
        QCOMPARE(f.enabledControls(), Adding);
        QCOMPARE(f.control<QComboBox>("DT1")->currentIndex(), 0);
        QCOMPARE(f.control<QComboBox>("CB1")->currentText(), QString());
        for (const char *name : {"Edit4", "Edit5", "Edit6"})
            QCOMPARE(f.control<QLineEdit>(name)->text(), QString());
        QCOMPARE(f.window->CustomerKey(), 0);
    }

    // Adding keeps the current entry's day, Tuesday, and starts at the end of that day's last
    // entry, 17:00. It fills in the customer, project and activity and leaves the end time and
    // remark empty.
    void addingPrefillsDayStartAndDefaults()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.click("BtnToevoegen1");
        QCOMPARE(f.enabledControls(), Adding);
        QCOMPARE(f.window->currentKey(), 0);
        QCOMPARE(f.control<QComboBox>("DT1")->currentIndex(), 1);
        QCOMPARE(f.control<QComboBox>("CB1")->currentText(), QStringLiteral("17:00"));
        QCOMPARE(f.control<QComboBox>("CB2")->currentText(), QString());
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QStringLiteral("Alpha BV"));
        QCOMPARE(f.control<QLineEdit>("Edit5")->text(), QStringLiteral("Website"));
        QCOMPARE(f.control<QLineEdit>("Edit6")->text(), QStringLiteral("Ontwerp"));
        QCOMPARE(f.control<QLineEdit>("Edit7")->text(), QString());
        QCOMPARE(f.window->CustomerKey(), f.alpha);
        QCOMPARE(f.window->ProjectKey(), f.website);
        QCOMPARE(f.window->ActivityKey(), f.ontwerp);

        // Choosing another day starts where that day's last entry ended; a day without entries keeps the time.
        auto *days = f.control<QComboBox>("DT1");
        // Monday has no entries, so the 17:00 taken from Tuesday stays. setCurrentIndex does not
        // emit activated, which is why the signal is emitted by hand.
        days->setCurrentIndex(0);
        emit days->activated(0);
        QCOMPARE(f.control<QComboBox>("CB1")->currentText(), QStringLiteral("17:00"));

        // Cancelling returns to Browse and shows the entry that was current before adding.
        f.click("BtnAnnuleren1");
        QCOMPARE(f.window->state(), EntryState::Browse);
        QCOMPARE(f.enabledControls(), BrowseWithRow);
        QCOMPARE(f.control<QComboBox>("CB1")->currentText(), QStringLiteral("08:00"));
        QCOMPARE(f.window->currentKey(), f.tuesdayMorning);
    }

    // The window only moves from Changing to Modified when an edit makes a difference. Once
    // Modified, it stays Modified even if the text is restored.
    void changingNeedsADifferenceBeforeSaving()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.selectRow(1);
        QCOMPARE(f.window->currentKey(), f.tuesdayAfternoon);
        f.click("BtnWijzigen1");
        QCOMPARE(f.window->state(), EntryState::Changing);
        QCOMPARE(f.enabledControls(), Changing);
        QCOMPARE(f.window->currentKey(), f.tuesdayAfternoon);

        // Choosing the same day again is no change.
        auto *days = f.control<QComboBox>("DT1");
        // Emitting activated with the current index stands for choosing the same day again, which
        // must not leave Changing.
        emit days->activated(days->currentIndex());
        QCOMPARE(f.window->state(), EntryState::Changing);
        QTest::keyClicks(f.control<QLineEdit>("Edit7"), QStringLiteral("!"));
        QCOMPARE(f.window->state(), EntryState::Modified);
        QCOMPARE(f.enabledControls(), Adding);
        // Changing the value back stays Modified.
        QTest::keyClick(f.control<QLineEdit>("Edit7"), Qt::Key_Backspace);
        QCOMPARE(f.window->state(), EntryState::Modified);

        // Cancel reloads the stored remark, which drops the typed change.
        f.click("BtnAnnuleren1");
        QCOMPARE(f.enabledControls(), BrowseWithRow);
        QCOMPARE(f.control<QLineEdit>("Edit7")->text(), QStringLiteral("middag"));
    }

    // The entry shows its state: locked controls on the button face; unlocked, the required ones light yellow
    // (the day choice's face too) and the remark white.
    void entryColoursFollowTheState()
    {
        // The two rounds check that cancelling restores the button-face colour and that a second
        // change colours the fields again.
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        // Locked controls are compared with the Button colour of the application's light palette.
        const QColor face = ApplicationLook::lightPalette().color(QPalette::Button);
        const auto shown = [&f](const char *name) {
            QWidget *control = f.control<QWidget>(name);
            // The day choice is drawn as a button; the others are fields.
            return control->palette().color(qobject_cast<QComboBox *>(control) &&
                                                    !qobject_cast<QComboBox *>(control)->isEditable()
                                                ? QPalette::Button
                                                : QPalette::Base);
        };
        // Edit7, the remark, is left out of this list because it unlocks to white rather than
        // light yellow.
        const char *const required[] = {"DT1", "CB1", "CB2", "Edit4", "Edit5", "Edit6"};
        for (int round = 0; round < 2; ++round) {
            for (const char *name : required)
                QVERIFY2(shown(name) == face, name);
            QCOMPARE(shown("Edit7"), face);
            f.click("BtnWijzigen1");
            for (const char *name : required)
                QVERIFY2(shown(name) == ApplicationLook::LightYellow, name);
            QCOMPARE(shown("Edit7"), QColor(Qt::white));
            f.click("BtnAnnuleren1");
        }
    }

    // Typed time text is rewritten as it is entered, so '8.30' becomes '8:30' and '12,15' becomes
    // '12:15'. A one-digit hour stays one digit.
    void timeBoxesTurnCommaAndPointIntoColon()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.click("BtnToevoegen1");
        f.typeTime("CB1", QStringLiteral("8.30"));
        QCOMPARE(f.control<QComboBox>("CB1")->currentText(), QStringLiteral("8:30"));
        f.typeTime("CB2", QStringLiteral("12,15"));
        QCOMPARE(f.control<QComboBox>("CB2")->currentText(), QStringLiteral("12:15"));
    }

    // Adding prefills Tuesday, 17:00 and Piet's customer, project and activity, so only the end
    // time and the remark need typing.
    void savingANewEntry()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.click("BtnToevoegen1");
        f.typeTime("CB2", QStringLiteral("18:30"));
        QTest::keyClicks(f.control<QLineEdit>("Edit7"), QStringLiteral("avond"));
        f.click("BtnOpslaan1");
        QVERIFY(f.program.messages.messages.isEmpty());

        // The new row's key is the highest sequence number, because its insert is the latest.
        const int key = f.program.db.value("select max(Uren_seqnr) from urenregistratie").toInt();
        // Joining the columns with '|' lets one comparison cover the user, both date forms, the
        // times, the three keys and the remark. The second date form is the first rewritten as
        // yyyyMMdd, so 05-03-2024 gives 20240305.
        QCOMPARE(
            f.program.db
                .value(
                    QStringLiteral(
                        "select Uren_fk_gebruiker || '|' || Uren_datum || '|' || Uren_tijd_van || '|' || Uren_tijd_tot "
                        "|| '|' || Uren_fk_klant || '|' || Uren_fk_project || '|' || Uren_fk_activiteit || '|' || "
                        "Uren_opmerkingen || '|' || Uren_datum_mysql from urenregistratie where Uren_seqnr = %1")
                        .arg(key))
                .toString(),
            QStringLiteral("%1|05-03-2024|17:00|18:30|%2|%3|%4|avond|20240305")
                .arg(f.piet)
                .arg(f.alpha)
                .arg(f.website)
                .arg(f.ontwerp));
        QCOMPARE(f.window->state(), EntryState::Browse);
        QCOMPARE(f.enabledControls(), BrowseWithRow);
        QCOMPARE(f.window->currentKey(), key);
        QCOMPARE(f.currentRowKey(), key);
        QCOMPARE(f.control<QLineEdit>("Edit7")->text(), QStringLiteral("avond"));

        // Half a second later the day's total follows.
        QCOMPARE(f.window->refreshKind(), int(TFormUrenregistratie::TotalsOnly));
        // After a save, the refresh waits on a timer with kind TotalsOnly, so the old Tuesday
        // total still shows right after the save. QTRY_COMPARE waits until the timer has run and
        // 08:00 plus the 1:30 from 17:00 to 18:30 shows as 09:30.
        QVERIFY(f.refreshTimer()->isActive());
        QCOMPARE(f.label("Label16"), QStringLiteral("08:00"));
        QTRY_COMPARE(f.label("Label16"), QStringLiteral("09:30"));
    }

    // The afternoon entry moves from Tuesday to Thursday (day index 3, 07-03-2024) with a new end
    // time. The row count staying at 2 shows that the row was updated, not added.
    void savingAChangedEntryWritesEveryColumn()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.selectRow(1);
        f.click("BtnWijzigen1");
        auto *days = f.control<QComboBox>("DT1");
        days->setCurrentIndex(3);
        emit days->activated(3);
        f.typeTime("CB2", QStringLiteral("16:45"));
        f.click("BtnOpslaan1");
        QVERIFY(f.program.messages.messages.isEmpty());
        QCOMPARE(f.program.db.count("urenregistratie"), 2);
        // Checking both date columns and the user column shows that the save writes every column,
        // not just the changed ones.
        QCOMPARE(f.program.db
                     .value(QStringLiteral("select Uren_datum || '|' || Uren_datum_mysql || '|' || "
                                           "Uren_tijd_van || '|' || Uren_tijd_tot || '|' || "
                                           "Uren_fk_gebruiker from urenregistratie where Uren_seqnr = %1")
                                .arg(f.tuesdayAfternoon))
                     .toString(),
                 QStringLiteral("07-03-2024|20240307|13:00|16:45|%1").arg(f.piet));
        QCOMPARE(f.currentRowKey(), f.tuesdayAfternoon);
        QCOMPARE(f.window->state(), EntryState::Browse);
        // Thursday's total becomes 13:00 to 16:45, which is 03:45, and Tuesday keeps only the
        // morning, 04:00.
        QTRY_COMPARE(f.label("Label18"), QStringLiteral("03:45"));
        QCOMPARE(f.label("Label16"), QStringLiteral("04:00"));
    }

    // Each row gives the start and end text to type, whether the activity is to be emptied, and
    // the single error message expected.
    void refusedSaves_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("clearActivity");
        QTest::addColumn<QString>("message");
        QTest::newRow("no activity") << "09:00"
                                     << "10:00" << true
                                     << "Geen datum, tijd van, tijd tot, klant, project of activiteit ingevuld";
        QTest::newRow("no end") << "09:00"
                                << "" << false
                                << "Geen datum, tijd van, tijd tot, klant, project of activiteit ingevuld";
        QTest::newRow("end equals start") << "10:00"
                                          << "10:00" << false << "Begintijd ligt op of na eindtijd.";
        QTest::newRow("end before start") << "10:00"
                                          << "09:30" << false << "Begintijd ligt op of na eindtijd.";
        // Time text with letters, hour 25 or a quote is refused, and the message repeats the text
        // between double quotes.
        QTest::newRow("letters") << "8h30"
                                 << "10:00" << false << "Geen geldige tijd: \"8h30\"";
        QTest::newRow("hour 25") << "09:00"
                                 << "25:00" << false << "Geen geldige tijd: \"25:00\"";
        QTest::newRow("quote") << "09:00"
                               << "1'0" << false << "Geen geldige tijd: \"1'0\"";
    }
    // A refused save shows exactly one error and writes no row. It keeps the state and the typed
    // start, and leaves the save button enabled for another try.
    void refusedSaves()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, clearActivity);
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.click("BtnToevoegen1");
        f.typeTime("CB1", from);
        f.typeTime("CB2", to);
        // Picking the project again leaves the activity empty, as the expected message for this
        // row shows.
        if (clearActivity)
            f.window->pickProject(f.website, QStringLiteral("Website"));
        // The state is read before the click, so the check holds whichever state the typing left
        // the window in.
        const EntryState::State before = f.window->state();
        f.click("BtnOpslaan1");
        QCOMPARE(f.program.messages.messages.size(), 1);
        QCOMPARE(f.program.messages.messages.first().first, MessageService::Kind::Error);
        QTEST(f.program.messages.lastText(), "message");
        QCOMPARE(f.program.db.count("urenregistratie"), 2);
        QCOMPARE(f.window->state(), before);
        QCOMPARE(f.control<QComboBox>("CB1")->currentText(), from);
        QVERIFY(f.control<QWidget>("BtnOpslaan1")->isEnabled());
    }

    // Remarks holding quotes, SQL statements, column names, backslashes or LIKE wildcards must be
    // stored and shown exactly as typed.
    void hostileRemarksAreStoredExactly_data()
    {
        QTest::addColumn<QString>("remark");
        QTest::newRow("quotes") << "it's \"quoted\" ''";
        QTest::newRow("statement") << "x'); delete from urenregistratie; --";
        QTest::newRow("column name") << "Uren_opmerkingen";
        QTest::newRow("double-quoted column") << "\"Uren_seqnr\"";
        QTest::newRow("wildcards") << "100% _done_ \\";
    }
    void hostileRemarksAreStoredExactly()
    {
        QFETCH(QString, remark);
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.click("BtnToevoegen1");
        f.typeTime("CB2", QStringLiteral("18:00"));
        f.control<QLineEdit>("Edit7")->setText(remark);
        f.click("BtnOpslaan1");
        QVERIFY(f.program.messages.messages.isEmpty());
        // The three rows are the fixture's two plus the new one, so the delete statement inside a
        // remark removed nothing.
        QCOMPARE(f.program.db.count("urenregistratie"), 3);
        QCOMPARE(f.program.db.value("select Uren_opmerkingen from urenregistratie order by Uren_seqnr desc").toString(),
                 remark);
        QCOMPARE(f.control<QLineEdit>("Edit7")->text(), remark);

        // Changed again, the remark still arrives as it is.
        f.click("BtnWijzigen1");
        // setText puts the doubled remark in at once. The row count staying at 3 shows that the
        // change updated the row.
        f.control<QLineEdit>("Edit7")->setText(remark + remark);
        f.click("BtnOpslaan1");
        QCOMPARE(f.program.db.value("select Uren_opmerkingen from urenregistratie order by Uren_seqnr desc").toString(),
                 remark + remark);
        QCOMPARE(f.program.db.count("urenregistratie"), 3);
    }

    // Each test row makes half-hour entries on Wednesday 06-03-2024, starting at 08:00 and one
    // hour apart.
    void deletingMakesTheNeighbourCurrent_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("expectedRow"); // in the list after the delete; -1: empty
        QTest::addColumn<int>("rows");
        // After a delete, the row now at the same position becomes current. If the last row was
        // deleted, the one before it becomes current instead.
        QTest::newRow("middle row: the next") << 1 << 1 << 3;
        QTest::newRow("first row: the next") << 0 << 0 << 3;
        QTest::newRow("last row: the one before") << 2 << 1 << 3;
        QTest::newRow("only row: empty list") << 0 << -1 << 1;
    }
    void deletingMakesTheNeighbourCurrent()
    {
        QFETCH(int, row);
        QFETCH(int, expectedRow);
        QFETCH(int, rows);
        HourFixture f;
        // The fixture's entries are removed so that the list holds only the rows made here.
        f.program.db.exec(QStringLiteral("delete from urenregistratie"));
        QList<int> keys;
        for (int i = 0; i < rows; ++i)
            keys << f.addEntry(
                f.piet, QStringLiteral("06-03-2024"), QStringLiteral("%1:00").arg(8 + i, 2, 10, QLatin1Char('0')),
                QStringLiteral("%1:30").arg(8 + i, 2, 10, QLatin1Char('0')), f.alpha, f.website, f.ontwerp);
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.selectRow(row);
        QCOMPARE(f.currentRowKey(), keys[row]);
        // The delete goes through, so the confirmation whose text is checked below was answered
        // yes.
        f.click("BtnVerwijderen1");
        QCOMPARE(f.program.messages.lastText(), QStringLiteral("Zeker weten?"));
        QCOMPARE(f.program.db.count("urenregistratie"), rows - 1);
        // keys is trimmed to match the list after the delete, so expectedRow indexes it directly.
        keys.removeAt(row);
        QCOMPARE(f.window->state(), EntryState::Browse);
        if (expectedRow < 0) {
            QCOMPARE(f.window->weekList().recordCount(), 0);
            QCOMPARE(f.window->currentKey(), 0);
            QCOMPARE(f.enabledControls(), BrowseEmpty);
            // With the list empty, the day choice has no selection and every entry field is
            // cleared.
            QCOMPARE(f.control<QComboBox>("DT1")->currentIndex(), -1);
            for (const char *name : {"Edit4", "Edit5", "Edit6", "Edit7"})
                QCOMPARE(f.control<QLineEdit>(name)->text(), QString());
            QCOMPARE(f.control<QComboBox>("CB1")->currentText(), QString());
        } else {
            QCOMPARE(f.currentRowKey(), keys[expectedRow]);
            QCOMPARE(f.window->currentKey(), keys[expectedRow]);
            QCOMPARE(f.control<QComboBox>("CB1")->currentText(), f.listColumn("Uren_tijd_van")[expectedRow]);
            QCOMPARE(f.enabledControls(), BrowseWithRow);
        }
        QCOMPARE(f.window->refreshKind(), int(TFormUrenregistratie::TotalsOnly));
        // Wednesday's total is half an hour per remaining row. For example, three rows less one
        // gives 3600 seconds, shown as 01:00.
        QTRY_COMPARE(f.label("Label17"), DayTotal::fromSeconds((rows - 1) * 1800).text);
    }

    // The queued answer of false declines the confirmation, so no row is deleted and no refresh is
    // scheduled.
    void answeringNoDeletesNothing()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.program.messages.answers = {false};
        f.click("BtnVerwijderen1");
        QCOMPARE(f.program.db.count("urenregistratie"), 2);
        QCOMPARE(f.currentRowKey(), f.tuesdayMorning);
        QVERIFY(!f.refreshTimer()->isActive());
    }

    // A trigger that aborts every delete makes the database refuse it. The window then shows its
    // related-records message and keeps the row, its fields and the Browse state, and the refresh
    // timer is found active.
    void aRefusedDeleteKeepsTheList()
    {
        HourFixture f;
        f.program.db.exec(QStringLiteral(
            "create trigger keep before delete on urenregistratie begin select raise(abort, 'bewaard'); end"));
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.selectRow(1);
        f.click("BtnVerwijderen1");
        QCOMPARE(f.program.messages.lastText(), QStringLiteral("Gerelateerde records maken verwijderen onmogelijk!"));
        QCOMPARE(f.program.db.count("urenregistratie"), 2);
        QCOMPARE(f.currentRowKey(), f.tuesdayAfternoon);
        QCOMPARE(f.window->currentKey(), f.tuesdayAfternoon);
        QCOMPARE(f.window->CustomerKey(), f.alpha);
        QCOMPARE(f.control<QLineEdit>("Edit7")->text(), QStringLiteral("middag"));
        QCOMPARE(f.enabledControls(), BrowseWithRow);
        QVERIFY(f.refreshTimer()->isActive());
    }

    // A trigger that aborts every insert makes the save fail. The single message contains the
    // database's own text. The entry stays Modified with key 0 and the typed end time, and no
    // refresh is scheduled.
    void aRefusedInsertShowsTheDatabaseTextAndKeepsTheEntry()
    {
        HourFixture f;
        f.program.db.exec(QStringLiteral(
            "create trigger full before insert on urenregistratie begin select raise(abort, 'schijf vol'); end"));
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.click("BtnToevoegen1");
        f.typeTime("CB2", QStringLiteral("18:00"));
        f.click("BtnOpslaan1");
        QCOMPARE(f.program.messages.messages.size(), 1);
        QVERIFY(f.program.messages.lastText().contains(QStringLiteral("schijf vol")));
        QCOMPARE(f.program.db.count("urenregistratie"), 2);
        QCOMPARE(f.window->state(), EntryState::Modified);
        QCOMPARE(f.window->currentKey(), 0);
        QCOMPARE(f.control<QComboBox>("CB2")->currentText(), QStringLiteral("18:00"));
        QVERIFY(!f.refreshTimer()->isActive());
    }

    // Three clicks on SpeedButton5 move three weeks ahead, from 4 to 25 March. The clicks only
    // restart the refresh timer, so the database is read once, after the last click.
    void weekButtonsReloadOnceAfterTheLastClick()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.addEntry(f.piet, QStringLiteral("27-03-2024"), QStringLiteral("09:00"), QStringLiteral("10:00"), f.alpha,
                   f.website, f.ontwerp);
        // Query_log counts the statements run, which shows that the clicks themselves read
        // nothing.
        const int opened = f.program.db.count("Query_log");
        for (int i = 0; i < 3; ++i)
            f.click("SpeedButton5");
        QVERIFY(f.refreshTimer()->isActive());
        QCOMPARE(f.window->refreshKind(), int(TFormUrenregistratie::Full));
        // Until the refresh, the list and header show the old week, the day choice the new one.
        QCOMPARE(f.window->weekStart(), QDate(2024, 3, 25));
        QCOMPARE(f.control<QComboBox>("DT1")->itemText(0), QStringLiteral("maandag 25-03-2024"));
        QCOMPARE(f.label("Label23"), QStringLiteral("10"));
        QCOMPARE(f.window->weekList().recordCount(), 2);
        QCOMPARE(f.program.db.count("Query_log"), opened);

        // After the refresh, week 13 runs from 25 to 31 March, and the one entry on Wednesday the
        // 27th gives one hour. Query_log grows by one list query and seven day queries, however
        // many clicks came before.
        QVERIFY(f.waitForRefresh());
        QCOMPARE(f.label("Label23"), QStringLiteral("13"));
        QCOMPARE(f.label("Label24"), QStringLiteral("25-03-2024"));
        QCOMPARE(f.label("Label25"), QStringLiteral("31-03-2024"));
        QCOMPARE(f.listColumn("Uren_datum"), QStringList{"27-03-2024"});
        QCOMPARE(f.label("Label17"), QStringLiteral("01:00"));
        // Gauge3 shows one hour of an eight-hour day, 12.5 percent, which rounds half to even to
        // 12.
        QCOMPARE(f.control<QProgressBar>("Gauge3")->value(), 12); // 12.5, half to even
        // One list and one statement a day, however often was clicked.
        QCOMPARE(f.program.db.count("Query_log"), opened + 1 + 7);
        QCOMPARE(f.enabledControls(), BrowseWithRow);

        // SpeedButton4 goes one week back, to week 12, which has no entries.
        f.click("SpeedButton4");
        QVERIFY(f.waitForRefresh());
        QCOMPARE(f.label("Label23"), QStringLiteral("12"));
        QCOMPARE(f.window->weekList().recordCount(), 0);
        QCOMPARE(f.enabledControls(), BrowseEmpty);
    }

    // A delete would ask for a totals-only refresh, but while a week change's full refresh is
    // pending the kind stays Full, so the new week still loads.
    void aPendingFullRefreshStaysFull()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.click("SpeedButton4");
        // A delete right after the week change (still on the old week's list) asks for totals only.
        f.click("BtnVerwijderen1");
        // The current Tuesday morning row is deleted from the table, leaving one row.
        QCOMPARE(f.program.db.count("urenregistratie"), 1);
        QCOMPARE(f.window->refreshKind(), int(TFormUrenregistratie::Full));
        QVERIFY(f.waitForRefresh());
        // One week back from 4 March is 26 February, and Piet has no entries that week.
        QCOMPARE(f.label("Label24"), QStringLiteral("26-02-2024"));
        QCOMPARE(f.window->weekList().recordCount(), 0);
    }

    // Only Piet's entries count, and an entry with the reizen activity adds nothing, so Monday
    // shows 00:00.
    void dayTotalsCountOnlyCountedActivities()
    {
        HourFixture f;
        f.addEntry(f.piet, QStringLiteral("04-03-2024"), QStringLiteral("08:00"), QStringLiteral("12:00"), f.beta,
                   f.migratie, f.reizen);
        f.addEntry(f.piet, QStringLiteral("06-03-2024"), QStringLiteral("08:00"), QStringLiteral("12:00"), f.beta,
                   f.migratie, f.bouw);
        f.addEntry(f.piet, QStringLiteral("06-03-2024"), QStringLiteral("11:00"), QStringLiteral("13:00"), f.beta,
                   f.migratie, f.bouw);
        f.addEntry(f.piet, QStringLiteral("07-03-2024"), QStringLiteral("08:00"), QStringLiteral("15:58"), f.beta,
                   f.migratie, f.bouw);
        f.addEntry(f.piet, QStringLiteral("08-03-2024"), QStringLiteral("08:00"), QStringLiteral("15:57"), f.beta,
                   f.migratie, f.bouw);
        f.addEntry(f.piet, QStringLiteral("09-03-2024"), QStringLiteral("08:00"), QStringLiteral("18:00"), f.beta,
                   f.migratie, f.bouw);
        // Another user's hours are not counted.
        f.addEntry(f.marie, QStringLiteral("10-03-2024"), QStringLiteral("08:00"), QStringLiteral("18:00"), f.beta,
                   f.migratie, f.bouw);
        // The list has eight rows: the fixture's two Tuesday entries plus Piet's six here. Marie's
        // Sunday entry is not listed.
        QVERIFY(f.open(QStringLiteral("Piet")));
        QCOMPARE(f.window->weekList().recordCount(), 8);
        // Each gauge shows a percentage of an eight-hour day, rounded and capped at 100, so
        // Saturday's ten hours also shows 100. A day counts as full when the rounded value reaches
        // 100.
        const struct
        {
            const char *total;
            const char *bar;
            const char *text;
            int value;
            bool full;
        } days[] = {
            {"Label15", "Gauge1", "00:00", 0, false},  {"Label16", "Gauge2", "08:00", 100, true},
            {"Label17", "Gauge3", "06:00", 75, false}, {"Label18", "Gauge4", "07:58", 100, true},
            {"Label19", "Gauge5", "07:57", 99, false}, {"Label20", "Gauge6", "10:00", 100, true},
            {"Label21", "Gauge7", "00:00", 0, false},
        };
        // Wednesday's overlapping entries, 08:00-12:00 and 11:00-13:00, are added up to 4 + 2 =
        // 06:00 and 75 percent, not merged into five hours. Thursday's 7:58 is 478 of 480 minutes,
        // 99.6 percent, shown as 100 and full. Friday's 7:57 gives 99.4, shown as 99 and red.
        for (const auto &day : days) {
            QCOMPARE(f.label(day.total), QString::fromLatin1(day.text));
            QCOMPARE(f.control<QProgressBar>(day.bar)->value(), day.value);
            QCOMPARE(fill(f.control<QProgressBar>(day.bar)), day.full ? QColor(0, 64, 0) : QColor(255, 0, 0));
            QCOMPARE(textColour(f.control<QLabel>(day.total)), day.full ? QColor(0, 64, 0) : WeekPanel::RedText);
        }
    }

    // Clicking a day name (Label8 is Monday, Label9 Tuesday, Label12 Friday) makes that day's
    // earliest entry current, whatever order the rows were added in.
    void dayNamesMoveTheList()
    {
        HourFixture f;
        f.addEntry(f.piet, QStringLiteral("08-03-2024"), QStringLiteral("14:00"), QStringLiteral("15:00"), f.alpha,
                   f.website, f.ontwerp);
        const int early = f.addEntry(f.piet, QStringLiteral("08-03-2024"), QStringLiteral("09:00"),
                                     QStringLiteral("10:00"), f.alpha, f.website, f.ontwerp);
        QVERIFY(f.open(QStringLiteral("Piet")));
        QTest::mouseClick(f.control<QLabel>("Label12"), Qt::LeftButton);
        QCOMPARE(f.currentRowKey(), early);
        QCOMPARE(f.window->currentKey(), early);
        QCOMPARE(f.control<QComboBox>("CB1")->currentText(), QStringLiteral("09:00"));
        QCOMPARE(f.window->state(), EntryState::Browse);
        QVERIFY(f.program.messages.messages.isEmpty());

        // Monday has no entries, so a message is shown and the current row stays as it was.
        QTest::mouseClick(f.control<QLabel>("Label8"), Qt::LeftButton);
        QCOMPARE(f.program.messages.lastText(), QStringLiteral("Er zijn geen gegevens aanwezig van deze periode."));
        QCOMPARE(f.currentRowKey(), early);

        // While adding, the click shows that day's entry, ready to be changed.
        f.click("BtnToevoegen1");
        QTest::mouseClick(f.control<QLabel>("Label9"), Qt::LeftButton);
        QCOMPARE(f.currentRowKey(), f.tuesdayMorning);
        QCOMPARE(f.window->currentKey(), f.tuesdayMorning);
        QCOMPARE(f.window->state(), EntryState::Changing);
        QCOMPARE(f.enabledControls(), Changing);
        QCOMPARE(f.control<QComboBox>("CB1")->currentText(), QStringLiteral("08:00"));
    }

    // The clock is fixed to Thursday 29 February 2024, so the opened week, 26 February to 3 March,
    // holds all three entries across the month boundary.
    void titleClicksSortTheList()
    {
        HourFixture f;
        Clock::setFixed(QDateTime(QDate(2024, 2, 29), QTime(9, 0)));
        f.program.db.exec(QStringLiteral("delete from urenregistratie"));
        f.addEntry(f.piet, QStringLiteral("01-03-2024"), QStringLiteral("09:00"), QStringLiteral("10:00"), f.alpha,
                   f.website, f.ontwerp);
        f.addEntry(f.piet, QStringLiteral("28-02-2024"), QStringLiteral("09:00"), QStringLiteral("10:00"), f.beta,
                   f.migratie, f.bouw);
        f.addEntry(f.piet, QStringLiteral("29-02-2024"), QStringLiteral("09:00"), QStringLiteral("10:00"), f.alpha,
                   f.website, f.ontwerp);
        QVERIFY(f.open(QStringLiteral("Piet")));
        auto *grid = f.control<DataGrid>("DBGrid1");
        const QStringList calendar{"28-02-2024", "29-02-2024", "01-03-2024"};
        QCOMPARE(f.listColumn("Uren_datum"), calendar);

        // Clicks a header section 10 pixels in from its left edge, at half the header's height.
        // Column 3 holds the customer name and column 0 the date.
        const auto clickTitle = [grid](int column) {
            QHeaderView *header = grid->horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
        };
        // The first click sorts ascending and makes the title bold, taking the bold from the
        // previous sort column. A second click on the same title sorts descending in bold italic,
        // and a third goes back to ascending.
        clickTitle(3);
        QCOMPARE(grid->titleStyle(3), DataGrid::TitleStyle::Bold);
        QCOMPARE(grid->titleStyle(0), DataGrid::TitleStyle::Normal);
        QCOMPARE(f.listColumn("Klnt_naam_org"), (QStringList{"Alpha BV", "Alpha BV", "Beta NV"}));
        // Equal names keep the date order of the list's fixed tail.
        QCOMPARE(f.listColumn("Uren_datum").first(), QStringLiteral("01-03-2024"));
        clickTitle(3);
        QCOMPARE(grid->titleStyle(3), DataGrid::TitleStyle::BoldItalic);
        QCOMPARE(f.listColumn("Klnt_naam_org").first(), QStringLiteral("Beta NV"));
        clickTitle(3);
        QCOMPARE(grid->titleStyle(3), DataGrid::TitleStyle::Bold);
        QCOMPARE(f.listColumn("Klnt_naam_org").first(), QStringLiteral("Alpha BV"));

        // The date column sorts in calendar order, not in text order.
        clickTitle(0);
        QCOMPARE(grid->titleStyle(0), DataGrid::TitleStyle::Bold);
        // Text order would put 01-03-2024 before 28-02-2024, while calendar order puts it last.
        QCOMPARE(f.listColumn("Uren_datum"), calendar);
        clickTitle(0);
        QCOMPARE(grid->titleStyle(0), DataGrid::TitleStyle::BoldItalic);
        QCOMPARE(f.listColumn("Uren_datum"), (QStringList{"01-03-2024", "29-02-2024", "28-02-2024"}));
        QCOMPARE(f.window->state(), EntryState::Browse);
    }

    // The project search needs a customer first, and the activity search needs a project first.
    // Marie's new entry has neither, so a message is shown and no TFormZoeken window appears.
    void searchButtonsNeedTheLevelAbove_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("project") << "SpeedButton2"
                                 << "Selecteer eerst de klant.";
        QTest::newRow("activity") << "SpeedButton3"
                                  << "Selecteer eerst het project.";
    }
    void searchButtonsNeedTheLevelAbove()
    {
        QFETCH(QString, button);
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Marie")));
        f.click("BtnToevoegen1");
        // The button name is converted to Latin-1 bytes because click takes a char pointer.
        f.click(button.toLatin1().constData());
        QTEST(f.program.messages.lastText(), "message");
        QVERIFY(!f.program.child(QStringLiteral("TFormZoeken")));
    }

    // One row per language comes from Screenshots::languageRows, numbered from 1.
    void screenshots_data() { Screenshots::languageRows(); }
    void screenshots()
    {
        QFETCH(int, language);
        HourFixture f(language);
        f.addEntry(f.piet, QStringLiteral("04-03-2024"), QStringLiteral("08:30"), QStringLiteral("12:30"), f.alpha,
                   f.website, f.ontwerp, QStringLiteral("Overleg met de klant over het nieuwe ontwerp"));
        f.addEntry(f.piet, QStringLiteral("06-03-2024"), QStringLiteral("09:00"), QStringLiteral("11:30"), f.alpha,
                   f.website, f.ontwerp);
        f.addEntry(f.piet, QStringLiteral("08-03-2024"), QStringLiteral("08:00"), QStringLiteral("17:30"), f.alpha,
                   f.website, f.ontwerp);
        QVERIFY(f.open(QStringLiteral("Piet")));
        // No label text, button text or button tooltip may contain a run of ten hash signs, and
        // neither may the first day item, checked after the loop.
        for (QWidget *widget : f.window->findChildren<QWidget *>()) {
            if (auto *label = qobject_cast<QLabel *>(widget))
                QVERIFY2(!label->text().contains(QStringLiteral("##########")), qPrintable(label->objectName()));
            if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                QVERIFY2(!button->text().contains(QStringLiteral("##########")), qPrintable(button->objectName()));
                QVERIFY2(!button->toolTip().contains(QStringLiteral("##########")), qPrintable(button->objectName()));
            }
        }
        QVERIFY(!f.control<QComboBox>("DT1")->itemText(0).contains(QStringLiteral("##########")));
        // Languages 1 to 3 map to the nl, en and de suffixes.
        const QString suffix = QStringList{"nl", "en", "de"}[language - 1];
        // The window's parent widget is saved in browse and then in adding state, and the
        // program's main window is saved last.
        Screenshots::save(f.window->parentWidget(), QStringLiteral("hours-browse-") + suffix);
        f.click("BtnToevoegen1");
        Screenshots::save(f.window->parentWidget(), QStringLiteral("hours-adding-") + suffix);
        Screenshots::save(&f.program.main(), QStringLiteral("hours-main-") + suffix);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is declared in this source
// file, so moc's output must be compiled here.
VEK_TEST_CLASS(HourWindowTest)
#include "HourWindowTest.moc"
