/*
 * Tests the activities maintenance window by driving it through the fixture and then checking the
 * database, the entry texts, the grid model and the window state. The fixture opens the window,
 * clicks buttons and types into entries by object name. The helpers insert rows with plain SQL and
 * read single columns back by sequence number. startAdding leaves the window adding with a
 * description and code filled in, so each test only has to deal with the rates. The cases cover
 * rate text handling, refusals with their message and focus, entry lengths, hostile input and tab
 * order.
 */
#include "DataGrid.h"
#include "HostileInputs.h"
#include "MasterDataFixture.h"
#include "RateText.h"
#include "TestRegistry.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// One row for addActivity to insert straight into the table; counts is written to Act_meetellen,
// whose checkbox is CheckBox1.
struct Activity
{
    QString description;
    QString code;
    double purchase;
    double sales;
    int counts;
};

// Writes the doubles with format 'g' and 17 significant digits, so a rate such as 12.345 is
// written with enough digits to read back as the same double, and the window shows exactly what
// the test set.
int addActivity(MasterDataFixture &f, const Activity &a)
{
    f.db.exec(QStringLiteral("insert into activiteiten (Act_omschrijving, Act_code, Act_tarief_ink, Act_tarief_verk, "
                             "Act_meetellen) values ('%1', '%2', %3, %4, %5)")
                  .arg(a.description, a.code)
                  .arg(a.purchase, 0, 'g', 17)
                  .arg(a.sales, 0, 'g', 17)
                  .arg(a.counts));
    // Returns the highest sequence number, which is the inserted row's key as long as keys only
    // grow.
    return f.db.value("select max(Act_seqnr) from activiteiten").toInt();
}

// The column name is pasted into the query text, so only fixed column names from the test code
// belong here.
QVariant stored(MasterDataFixture &f, const QString &column, int key)
{
    return f.db.value(QStringLiteral("select %1 from activiteiten where Act_seqnr = %2").arg(column).arg(key));
}

// Opens the window and starts adding the activity "Ontwerp" with the code "ONT".
void startAdding(MasterDataFixture &f)
{
    f.open();
    f.click("BtnToevoegen1");
    f.type("Edit1", "Ontwerp");
    f.type("Edit2", "ONT");
}

// A refused save: `message` is the one error shown, nothing is stored, the window is still adding and the
// cursor waits in `focus`.
void verifyRefused(MasterDataFixture &f, const QString &message, const QString &focus)
{
    // Compares the whole message list, so any extra warning or second error fails the check as
    // well.
    QCOMPARE(f.messages.messages,
             (QList<QPair<MessageService::Kind, QString>>{{MessageService::Kind::Error, message}}));
    // Zero rows holds because every caller empties the table before it starts adding.
    QCOMPARE(f.rows(), 0);
    QCOMPARE(f.window()->state(), MaintenanceWindow::State::Adding);
    QCOMPARE(QApplication::focusWidget(), f.edit(focus));
}

} // namespace

// The activities window: the code, the two rates and their number handling.
class ActiviteitenTest : public QObject
{
    Q_OBJECT

private slots:
    // Typing a full stop into a rate gives a comma, the exact value is saved, and afterwards both
    // the entry and the grid show two decimals, e.g. 1234.567 is stored as is but shown as
    // "1234,57".
    void typedFullStopBecomesCommaAndRatesRoundTrip()
    {
        MasterDataFixture f("activiteiten");
        f.emptyTable();
        startAdding(f);
        f.type("Edit3", "12.5");
        QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("12,5"));
        f.type("Edit4", "1234.567");
        QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("1234,567"));
        f.clickBox("CheckBox1");
        f.click("BtnOpslaan1");
        QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.lastText()));

        // After a successful save the current key is the new row's key.
        const int key = f.window()->currentKey();
        QCOMPARE(stored(f, "Act_tarief_ink", key).toDouble(), 12.5);
        QCOMPARE(stored(f, "Act_tarief_verk", key).toDouble(), 1234.567);
        QCOMPARE(stored(f, "Act_code", key).toString(), QStringLiteral("ONT"));
        // The checked CheckBox1 is stored as 1.
        QCOMPARE(stored(f, "Act_meetellen", key).toInt(), 1);
        QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("12,50"));
        QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("1234,57"));

        const StatementModel *model = f.grid()->statementModel();
        const int purchase = f.grid()->columnOfField("Act_tarief_ink");
        const int sales = f.grid()->columnOfField("Act_tarief_verk");
        // The grid adds a euro sign and a thousands separator that the entries do not show.
        QCOMPARE(model->text(0, purchase), QStringLiteral("€ 12,50"));
        QCOMPARE(model->text(0, sales), QStringLiteral("€ 1.234,57"));
        QCOMPARE(model->text(0, f.grid()->columnOfField("Act_meetellen")), QStringLiteral("Ja"));
        // Both rate columns must be right aligned, in their cells as well as in their headers.
        for (int column : {purchase, sales}) {
            const auto right = Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter);
            QCOMPARE(model->data(model->index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>(), right);
            QCOMPARE(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), right);
        }
    }

    // Rows remove characters from the end of "12,50": one backspace leaves "12,5", which equals
    // the stored 12.5 and so is no change; five empty the entry, which counts as a change.
    void ratesAreComparedAsNumbers_data()
    {
        // The purchase rate shows "12,50"; keys are typed at its end after removing some characters.
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("modified");
        QTest::newRow("12,5 against 12,50") << 1 << "" << false;
        QTest::newRow("12,500 against 12,50") << 0 << "0" << false;
        // Three backspaces leave "12", which differs from 12.5, so the window becomes Modified; it
        // stays Modified even though ".5" then brings the text back to "12,5".
        QTest::newRow("12,5 with a typed full stop") << 3 << ".5" << true; // "12" on the way differs
        QTest::newRow("12,51") << 1 << "1" << true;
        QTest::newRow("emptied") << 5 << "" << true;
        // "12,50x" no longer reads as a number, so it counts as a change.
        QTest::newRow("letters") << 0 << "x" << true;
    }
    void ratesAreComparedAsNumbers()
    {
        QFETCH(int, removed);
        QFETCH(QString, typed);
        QFETCH(bool, modified);
        MasterDataFixture f("activiteiten");
        // The sales rate is stored as 0 so that emptying its entry below counts as no change.
        addActivity(f, {"Ontwerp", "ONT", 12.5, 0, 1});
        f.open();
        QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("12,50"));
        QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("0,00"));
        // Wijzigen moves the window from Browse into Changing.
        f.click("BtnWijzigen1");
        // Emptying the sales rate step by step passes "0,0", "0," and "0": all equal its stored 0, as does "".
        QTest::keyClick(f.edit("Edit4"), Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(f.edit("Edit4"), Qt::Key_Backspace);
        QCOMPARE(f.edit("Edit4")->text(), QString());
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Changing);

        QLineEdit *rate = f.edit("Edit3");
        QTest::keyClick(rate, Qt::Key_End);
        for (int i = 0; i < removed; ++i)
            QTest::keyClick(rate, Qt::Key_Backspace);
        QTest::keyClicks(rate, typed);
        QCOMPARE(f.window()->state(),
                 modified ? MaintenanceWindow::State::Modified : MaintenanceWindow::State::Changing);
        // The enabled buttons follow the state, so they are checked against the matching Buttons
        // set.
        QCOMPARE(f.enabledButtons(), modified ? Buttons::Modified : Buttons::Changing);
    }

    // The purchase rate is checked before the sales rate, as "both empty" shows: the message and
    // the focus name the first entry that fails.
    void unreadableRateIsRefused_data()
    {
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<QString>("sales");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "Geen tarief inkoop ingevuld."
                                    << "Edit3";
        QTest::newRow("sales empty") << "10"
                                     << ""
                                     << "Geen tarief verkoop ingevuld."
                                     << "Edit4";
        QTest::newRow("letters") << "tien"
                                 << "10"
                                 << "\"tien\" is geen geldig tarief."
                                 << "Edit3";
        QTest::newRow("a lone sign") << "10"
                                     << "-"
                                     << "\"-\" is geen geldig tarief."
                                     << "Edit4";
        QTest::newRow("two commas") << "1,2,3"
                                    << "10"
                                    << "\"1,2,3\" is geen geldig tarief."
                                    << "Edit3";
        // A full stop is only turned into a comma as it is typed, so a pasted "1.5" is refused.
        QTest::newRow("a full stop pasted") << "10"
                                            << "1.5"
                                            << "\"1.5\" is geen geldig tarief."
                                            << "Edit4";
        // The message puts the text between double quotes exactly as it stands, even when that
        // text holds quotes itself.
        QTest::newRow("quotes") << "'\""
                                << "10"
                                << "\"'\"\" is geen geldig tarief."
                                << "Edit3";
    }
    void unreadableRateIsRefused()
    {
        QFETCH(QString, purchase);
        QFETCH(QString, sales);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        MasterDataFixture f("activiteiten");
        f.emptyTable();
        startAdding(f);
        // Set as pasted: the key filter does not touch pasted text.
        f.edit("Edit3")->setText(purchase);
        f.edit("Edit4")->setText(sales);
        f.click("BtnOpslaan1");
        verifyRefused(f, message, focus);
        // A refusal beeps exactly once and keeps every entry as it was, so the user can correct
        // it.
        QCOMPARE(f.messages.beeps, 1);
        QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("Ontwerp"));
        QCOMPARE(f.edit("Edit3")->text(), purchase);
        QCOMPARE(f.edit("Edit4")->text(), sales);
    }

    // Built with 3 as the fixture's second argument, the window is expected to give the refusal
    // text in German.
    void refusedRateMessageIsTranslated()
    {
        MasterDataFixture f("activiteiten", 3);
        startAdding(f);
        f.edit("Edit3")->setText("zehn");
        f.edit("Edit4")->setText("1");
        f.click("BtnOpslaan1");
        QCOMPARE(f.messages.lastText(), QStringLiteral("\"zehn\" ist kein gültiger Tarif."));
    }

    // Maximum lengths: 45 for the description, 3 for the code and 10 for each rate.
    void entriesAreLimited_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("length");
        QTest::newRow("description") << "Edit1" << 45;
        QTest::newRow("code") << "Edit2" << 3;
        QTest::newRow("purchase rate") << "Edit3" << 10;
        QTest::newRow("sales rate") << "Edit4" << 10;
    }
    void entriesAreLimited()
    {
        QFETCH(QString, edit);
        QFETCH(int, length);
        MasterDataFixture f("activiteiten");
        f.open();
        f.click("BtnToevoegen1");
        // Sixty "1" characters are typed, since digits pass the rate key filter too, so only the
        // length limit can cut the text.
        f.type(edit, QString(60, '1'));
        QCOMPARE(f.edit(edit)->text(), QString(length, '1'));
    }

    // A stored rate with three decimals, 12.345, is shown as "12,35", and -3 is shown as "-3,00";
    // a stored 0 leaves CheckBox1 unchecked.
    void rateWithMoreDecimalsIsShownRounded()
    {
        MasterDataFixture f("activiteiten");
        f.emptyTable();
        const int key = addActivity(f, {"Ontwerp", "ONT", 12.345, -3, 0});
        f.open();
        QCOMPARE(f.edit("Edit3")->text(), QStringLiteral("12,35"));
        QCOMPARE(f.edit("Edit4")->text(), QStringLiteral("-3,00"));
        QVERIFY(!f.box("CheckBox1")->isChecked());
        // Showing the row is no change; changing another entry saves the rates as shown.
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Browse);
        QCOMPARE(f.enabledButtons(), Buttons::BrowseWithRows);
        f.click("BtnWijzigen1");
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Changing);
        f.type("Edit1", "Ontwerp 2");
        f.click("BtnOpslaan1");
        // Saving a change to another entry writes back the rounded 12.35 that was shown, not the
        // 12.345 that was stored.
        QCOMPARE(stored(f, "Act_tarief_ink", key).toDouble(), 12.35);
        QCOMPARE(stored(f, "Act_tarief_verk", key).toDouble(), -3.0);
    }

    // The code takes every hostile text as far as its three characters reach: stored as shown, no other row
    // touched; a code that ends up empty is refused as missing.
    void hostileCodeIsStoredAsShown_data() { HostileInputs::addRows(); }
    void hostileCodeIsStoredAsShown()
    {
        QFETCH(int, index);
        MasterDataFixture f("activiteiten");
        f.emptyTable();
        // The existing "BST" row proves that saving the hostile code changes no other row.
        const int existing = addActivity(f, {"Bestaand", "BST", 1, 2, 1});
        f.open();
        f.click("BtnToevoegen1");
        f.type("Edit1", "Ontwerp");
        HostileInputs::enter(f.edit("Edit2"), HostileInputs::all()[index]);
        // The text is captured after the length limit and the filters have acted, because that is
        // what must be stored.
        const QString shown = f.edit("Edit2")->text();
        f.type("Edit3", "10");
        f.type("Edit4", "20");
        f.click("BtnOpslaan1");
        QCOMPARE(stored(f, "Act_code", existing).toString(), QStringLiteral("BST"));
        // If nothing of the input was left in the entry, the save is refused as a missing code and
        // the row count stays at 1.
        if (shown.isEmpty()) {
            QCOMPARE(f.messages.lastText(), QStringLiteral("Geen omschrijving of code ingevuld."));
            QCOMPARE(f.rows(), 1);
            return;
        }
        QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.lastText()));
        QCOMPARE(f.rows(), 2);
        const int key = f.window()->currentKey();
        QCOMPARE(stored(f, "Act_code", key).toString(), shown);
        QCOMPARE(f.edit("Edit2")->text(), shown);
        // The grid row under the current index must show the stored code unchanged.
        QCOMPARE(f.grid()->statementModel()->text(f.grid()->currentIndex().row(), f.grid()->columnOfField("Act_code")),
                 shown);
    }

    // A hostile text in a rate is refused with a message naming it as shown, or, should it read as a number,
    // stored as that number; nothing is stored on a refusal and the text stays for correcting.
    void hostileRateIsRefusedOrStoredAsNumber_data()
    {
        // Builds one row for each rate entry paired with each hostile input, keyed by the input's
        // index in HostileInputs::all().
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("index");
        const QStringList all = HostileInputs::all();
        for (const char *rate : {"Edit3", "Edit4"})
            for (int i = 0; i < all.size(); ++i)
                QTest::addRow("%s %s", rate, HostileInputs::label(all[i]).constData()) << rate << i;
    }
    void hostileRateIsRefusedOrStoredAsNumber()
    {
        QFETCH(QString, rate);
        QFETCH(int, index);
        const bool purchase = rate == "Edit3";
        MasterDataFixture f("activiteiten");
        f.emptyTable();
        startAdding(f);
        // The other rate gets a valid 10, so that only the rate under test can cause a refusal.
        f.type(purchase ? "Edit4" : "Edit3", "10");
        HostileInputs::enter(f.edit(rate), HostileInputs::all()[index]);
        const QString shown = f.edit(rate)->text();
        f.click("BtnOpslaan1");

        // RateText::read decides whether the shown text counts as a number, and that choice sets
        // which outcome the test expects.
        const std::optional<double> number = RateText::read(shown);
        if (number) {
            QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.lastText()));
            QCOMPARE(stored(f, purchase ? "Act_tarief_ink" : "Act_tarief_verk", f.window()->currentKey()).toDouble(),
                     *number);
            return;
        }
        // An empty text is refused as missing for its own entry; any other text is named between
        // quotes as shown.
        const QString expected = shown.isEmpty() ? (purchase ? QStringLiteral("Geen tarief inkoop ingevuld.")
                                                             : QStringLiteral("Geen tarief verkoop ingevuld."))
                                                 : QStringLiteral("\"%1\" is geen geldig tarief.").arg(shown);
        verifyRefused(f, expected, rate);
        QCOMPARE(f.edit(rate)->text(), shown);
    }

    // Starting from Edit1, follows the focus chain ten steps and skips widgets that take no focus
    // or have no name, so the list holds only the entries, the checkbox and the buttons.
    void tabOrderFollowsTheEntries()
    {
        MasterDataFixture f("activiteiten");
        f.open();
        f.click("BtnToevoegen1");
        QStringList order;
        QWidget *widget = f.edit("Edit1");
        for (int i = 0; i < 10; ++i) {
            order << widget->objectName();
            widget = widget->nextInFocusChain();
            while (widget->focusPolicy() == Qt::NoFocus || widget->objectName().isEmpty())
                widget = widget->nextInFocusChain();
        }
        QCOMPARE(order, (QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "CheckBox1", "BtnToevoegen1",
                                     "BtnVerwijderen1", "BtnOpslaan1", "BtnAnnuleren1", "BtnWijzigen1"}));
    }
};

VEK_TEST_CLASS(ActiviteitenTest)
#include "ActiviteitenTest.moc"
