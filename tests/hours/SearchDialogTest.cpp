#include "DataGrid.h"
#include "HourFixture.h"
#include "Screenshots.h"
#include "TFormMain.h"
#include "TFormUrenregistratie.h"
#include "TFormZoeken.h"
#include "TestRegistry.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

TFormZoeken *dialog(HourFixture &f)
{
    return qobject_cast<TFormZoeken *>(f.program.child(QStringLiteral("TFormZoeken")));
}

template <typename T> T *dialogControl(HourFixture &f, const char *name)
{
    return dialog(f)->findChild<T *>(QString::fromLatin1(name));
}

QStringList names(HourFixture &f)
{
    auto *grid = dialogControl<DataGrid>(f, "DBGrid1");
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->model()->index(row, 0).data().toString();
    return texts;
}

void selectRow(HourFixture &f, int row)
{
    auto *grid = dialogControl<DataGrid>(f, "DBGrid1");
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

bool closed(HourFixture &f)
{
    return QTest::qWaitFor([&f] { return dialog(f) == nullptr; }, 2000);
}

// Searches opened so far whose statement reads `from`.
int searches(HourFixture &f, const QString &from)
{
    return f.program.db.value(QStringLiteral("select count(*) from Query_log where QryLog_sql like '%%1%'").arg(from))
        .toInt();
}

} // namespace

// The search and pick dialog, opened from the hour registration window.
class SearchDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void pickingFromTheTopDown()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Marie")));
        f.click("BtnToevoegen1");
        f.click("SpeedButton1");
        QVERIFY(dialog(f));
        QCOMPARE(dialog(f)->windowTitle(), QStringLiteral("Klant zoeken"));
        QCOMPARE(dialogControl<QLabel>(f, "Label3")->text(), QStringLiteral("Aantal records: 2"));
        QCOMPARE(names(f), (QStringList{"Alpha BV", "Beta NV"}));
        QCOMPARE(dialogControl<DataGrid>(f, "DBGrid1")->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Klant"));
        QCOMPARE(QApplication::focusWidget(), dialogControl<QLineEdit>(f, "Edit1"));
        selectRow(f, 1);
        QTest::mouseClick(dialogControl<QPushButton>(f, "BitBtn1"), Qt::LeftButton);
        QVERIFY(closed(f));
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QStringLiteral("Beta NV"));
        QCOMPARE(f.window->CustomerKey(), f.beta);

        f.click("SpeedButton2");
        QCOMPARE(dialog(f)->windowTitle(), QStringLiteral("Project zoeken"));
        QCOMPARE(names(f), (QStringList{"Migratie", "Website"}));
        selectRow(f, 0);
        QTest::mouseClick(dialogControl<QPushButton>(f, "BitBtn1"), Qt::LeftButton);
        QVERIFY(closed(f));
        QCOMPARE(f.control<QLineEdit>("Edit5")->text(), QStringLiteral("Migratie"));
        QCOMPARE(f.window->ProjectKey(), f.migratie);

        f.click("SpeedButton3");
        QCOMPARE(dialog(f)->windowTitle(), QStringLiteral("Activiteit zoeken"));
        QCOMPARE(dialogControl<DataGrid>(f, "DBGrid1")->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Activiteit"));
        QCOMPARE(names(f), (QStringList{"Bouw", "Ontwerp", "Reizen"}));
        // A double click picks the row.
        auto *grid = dialogControl<DataGrid>(f, "DBGrid1");
        const QRect cell = grid->visualRect(grid->model()->index(2, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(closed(f));
        QCOMPARE(f.control<QLineEdit>("Edit6")->text(), QStringLiteral("Reizen"));
        QCOMPARE(f.window->ActivityKey(), f.reizen);
        QCOMPARE(f.window->state(), EntryState::Modified);

        // Picking the customer again, even the same one, empties project and activity.
        f.click("SpeedButton1");
        selectRow(f, 1);
        QTest::mouseClick(dialogControl<QPushButton>(f, "BitBtn1"), Qt::LeftButton);
        QVERIFY(closed(f));
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QStringLiteral("Beta NV"));
        QCOMPARE(f.control<QLineEdit>("Edit5")->text(), QString());
        QCOMPARE(f.control<QLineEdit>("Edit6")->text(), QString());
        QCOMPARE(f.window->ProjectKey(), 0);
        QCOMPARE(f.window->ActivityKey(), 0);
    }

    void aSingleResultIsPickedAtOnce()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Piet")));
        f.click("BtnToevoegen1");
        f.click("SpeedButton1");
        QVERIFY(closed(f));
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QStringLiteral("Alpha BV"));
        QCOMPARE(f.control<QLineEdit>("Edit5")->text(), QString());
        // The inactive project Archief is never offered, so Website is the only one.
        f.click("SpeedButton2");
        QVERIFY(closed(f));
        QCOMPARE(f.control<QLineEdit>("Edit5")->text(), QStringLiteral("Website"));
        QCOMPARE(f.window->ProjectKey(), f.website);
        f.click("SpeedButton3");
        QVERIFY(closed(f));
        QCOMPARE(f.control<QLineEdit>("Edit6")->text(), QStringLiteral("Ontwerp"));
        QCOMPARE(f.window->ActivityKey(), f.ontwerp);
    }

    void typingSearchesOnceAfterAPause()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Marie")));
        f.click("BtnToevoegen1");
        f.click("SpeedButton1");
        const int before = searches(f, QStringLiteral("from klanten"));
        QTest::keyClicks(dialogControl<QLineEdit>(f, "Edit1"), QStringLiteral("al"));
        QVERIFY(dialogControl<QTimer>(f, "Timer1")->isActive());
        QCOMPARE(searches(f, QStringLiteral("from klanten")), before);
        // "al" matches Alpha BV only (upper-cased on both sides), which is then picked.
        QVERIFY(closed(f));
        QCOMPARE(searches(f, QStringLiteral("from klanten")), before + 1);
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QStringLiteral("Alpha BV"));
    }

    void enterSearchesAtOnce()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Marie")));
        f.click("BtnToevoegen1");
        f.click("SpeedButton1");
        const int before = searches(f, QStringLiteral("from klanten"));
        auto *filter = dialogControl<QLineEdit>(f, "Edit1");
        QTest::keyClicks(filter, QStringLiteral("zz"));
        QTest::keyClick(filter, Qt::Key_Return);
        QCOMPARE(searches(f, QStringLiteral("from klanten")), before + 1);
        QCOMPARE(dialogControl<QLabel>(f, "Label3")->text(), QStringLiteral("Aantal records: 0"));
        QCOMPARE(names(f), QStringList());
        // The text is searched: the typing delay runs out without searching it again, which would take the focus
        // from a person already walking the list.
        QTest::qWait(700);
        QCOMPARE(searches(f, QStringLiteral("from klanten")), before + 1);
        QVERIFY(dialog(f));
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QString());
        // "Selecteer" without a row writes an empty name and no key.
        f.window->pickCustomer(f.alpha, QStringLiteral("Alpha BV"));
        QTest::mouseClick(dialogControl<QPushButton>(f, "BitBtn1"), Qt::LeftButton);
        QVERIFY(closed(f));
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QString());
        QCOMPARE(f.window->CustomerKey(), 0);
    }

    void reopeningForAnotherKindKeepsTheFilter()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Marie")));
        f.click("BtnToevoegen1");
        f.click("SpeedButton1");
        TFormZoeken *first = dialog(f);
        auto *filter = dialogControl<QLineEdit>(f, "Edit1");
        filter->setText(QStringLiteral("a"));
        QTest::keyClick(filter, Qt::Key_Return);
        QCOMPARE(names(f), (QStringList{"Alpha BV", "Beta NV"}));
        f.window->pickCustomer(f.beta, QStringLiteral("Beta NV"));
        f.click("SpeedButton2");
        QCOMPARE(dialog(f), first);
        QCOMPARE(dialog(f)->searchKind(), SearchKind::Projects);
        QCOMPARE(filter->text(), QStringLiteral("a"));
        // Of Beta's projects only Migratie holds an A, so it is picked at once.
        QVERIFY(closed(f));
        QCOMPARE(f.control<QLineEdit>("Edit5")->text(), QStringLiteral("Migratie"));
    }

    void aMainUserSwitchesToAnotherUser()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Marie")));
        QCOMPARE(f.window->weekList().recordCount(), 0);
        f.click("SpeedButton6");
        QCOMPARE(dialog(f)->windowTitle(), QStringLiteral("Gebruiker zoeken"));
        QCOMPARE(dialogControl<DataGrid>(f, "DBGrid1")->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Naam"));
        QCOMPARE(names(f), (QStringList{"Marie", "Piet", "beheerder"}));
        // The filter does not apply to users.
        dialogControl<QLineEdit>(f, "Edit1")->setText(QStringLiteral("zz"));
        QTRY_VERIFY(!dialogControl<QTimer>(f, "Timer1")->isActive());
        QCOMPARE(names(f).size(), 3);
        selectRow(f, 1);
        QTest::mouseClick(dialogControl<QPushButton>(f, "BitBtn1"), Qt::LeftButton);
        QVERIFY(closed(f));
        QCOMPARE(f.window->ShownUser(), f.piet);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Rozuvadovazivad - Piet"));
        QCOMPARE(f.window->refreshKind(), int(TFormUrenregistratie::Full));
        QVERIFY(f.waitForRefresh());
        QCOMPARE(f.listColumn("Uren_opmerkingen"), (QStringList{"ochtend", "middag"}));
        QCOMPARE(f.label("Label24"), QStringLiteral("04-03-2024"));
        QCOMPARE(f.label("Label16"), QStringLiteral("08:00"));
        QCOMPARE(f.window->state(), EntryState::Browse);

        // New entries are Piet's; the defaults stay those of the logged-in user (none for Marie).
        f.click("BtnToevoegen1");
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QString());
        QCOMPARE(f.control<QComboBox>("CB1")->currentText(), QStringLiteral("17:00"));
        f.click("SpeedButton1"); // Piet's one customer
        QVERIFY(closed(f));
        f.click("SpeedButton2");
        QVERIFY(closed(f));
        f.click("SpeedButton3");
        QVERIFY(closed(f));
        f.typeTime("CB2", QStringLiteral("18:00"));
        f.click("BtnOpslaan1");
        QVERIFY(f.program.messages.messages.isEmpty());
        QCOMPARE(f.program.db.value("select Uren_fk_gebruiker from urenregistratie order by Uren_seqnr desc").toInt(),
                 f.piet);
        QCOMPARE(f.window->weekList().recordCount(), 3);
    }

    // A search belongs to the entry it was opened for: leaving that entry (cancelling it, saving it, closing the
    // window, moving to another week's list) closes it, so that no pick lands in an entry nobody is making.
    void leavingTheEntryClosesItsSearch_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::newRow("Annuleren") << "BtnAnnuleren1";
        QTest::newRow("Opslaan") << "BtnOpslaan1";
        QTest::newRow("closing the window") << "";
    }
    void leavingTheEntryClosesItsSearch()
    {
        QFETCH(QString, leaving);
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Marie")));
        const int entries = f.program.db.count(QStringLiteral("urenregistratie"));
        // A whole entry, and the customer search open beside it (Marie has two customers).
        f.click("BtnToevoegen1");
        f.window->pickCustomer(f.alpha, QStringLiteral("Alpha BV"));
        f.window->pickProject(f.website, QStringLiteral("Website"));
        f.window->pickActivity(f.ontwerp, QStringLiteral("Ontwerp"));
        f.typeTime("CB1", QStringLiteral("08:00"));
        f.typeTime("CB2", QStringLiteral("09:00"));
        f.click("SpeedButton1");
        QVERIFY(dialog(f));
        if (leaving.isEmpty()) {
            f.program.messages.defaultSaveAnswer = MessageService::SaveChoice::Discard;
            f.window->closeWindow();
        } else {
            f.click(leaving.toLatin1().constData());
        }
        QVERIFY(closed(f));
        QCOMPARE(f.program.db.count(QStringLiteral("urenregistratie")), entries + (leaving == "BtnOpslaan1"));
    }

    // A search left open by an older version's timing, or opened for the list, never writes into an entry that
    // is not being made: a pick only lands in an entry being added or changed.
    void aPickOnlyLandsInAnEntryBeingMade()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Marie")));
        QCOMPARE(f.window->state(), EntryState::Browse);
        const QString shown = f.control<QLineEdit>("Edit4")->text();
        f.window->pickCustomer(f.beta, QStringLiteral("Beta NV"));
        f.window->pickProject(f.migratie, QStringLiteral("Migratie"));
        f.window->pickActivity(f.bouw, QStringLiteral("Bouw"));
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), shown);
        QCOMPARE(f.window->state(), EntryState::Browse);
        // The other way round: another user is picked only for the list, never while an entry is being made.
        f.click("BtnToevoegen1");
        f.window->pickUser(f.piet, QStringLiteral("Piet"));
        QVERIFY(f.waitForRefresh());
        QCOMPARE(f.window->ShownUser(), f.marie);
        QCOMPARE(f.window->state(), EntryState::Adding);
    }

    // The user search opened for the list closes when an entry is started: it would replace the list (and the
    // entry with it).
    void startingAnEntryClosesTheUserSearch()
    {
        HourFixture f;
        QVERIFY(f.open(QStringLiteral("Marie")));
        f.click("SpeedButton6");
        QVERIFY(dialog(f));
        QCOMPARE(dialog(f)->searchKind(), SearchKind::Users);
        f.click("BtnToevoegen1");
        QVERIFY(closed(f));
    }

    void screenshots_data() { Screenshots::languageRows(); }
    void screenshots()
    {
        QFETCH(int, language);
        HourFixture f(language);
        QVERIFY(f.open(QStringLiteral("Marie")));
        f.click("BtnToevoegen1");
        f.click("SpeedButton1");
        QVERIFY(dialog(f));
        for (QWidget *widget : dialog(f)->findChildren<QWidget *>()) {
            if (auto *label = qobject_cast<QLabel *>(widget))
                QVERIFY2(!label->text().contains(QStringLiteral("##########")), qPrintable(label->objectName()));
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                QVERIFY2(!button->text().contains(QStringLiteral("##########")) &&
                             !button->toolTip().contains(QStringLiteral("##########")),
                         qPrintable(button->objectName()));
        }
        QVERIFY(!dialog(f)->windowTitle().contains(QStringLiteral("##########")));
        const QString suffix = QStringList{"nl", "en", "de"}[language - 1];
        Screenshots::save(dialog(f)->parentWidget(), QStringLiteral("search-customers-") + suffix);
        Screenshots::save(&f.program.main(), QStringLiteral("search-main-") + suffix);
    }
};

VEK_TEST_CLASS(SearchDialogTest)
#include "SearchDialogTest.moc"
