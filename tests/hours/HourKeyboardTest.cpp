#include "DataGrid.h"
#include "HourFixture.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

QString focusedName()
{
    return focused() ? focused()->objectName() : QString();
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = focused();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// Presses Tab until the control named `name` has the focus; fails when a full round of the window does not
// reach it.
void tabTo(const QString &name)
{
    for (int presses = 0; presses < 40 && focusedName() != name; ++presses)
        press(Qt::Key_Tab);
    QCOMPARE(focusedName(), name);
}

// Opens the hour window for `user` in the program's main window, which then has the keyboard.
bool openWithKeyboard(HourFixture &f, const QString &user)
{
    if (!f.open(user))
        return false;
    f.program.main().activateWindow();
    return QTest::qWaitForWindowActive(&f.program.main());
}

void type(const QString &text)
{
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), text);
}

} // namespace

// The hour window used with the keyboard alone: every step below is a key event sent to the control that has
// the focus.
class HourKeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void aWholeWeekIsRegisteredByKeyboard()
    {
        HourFixture f;
        QVERIFY(openWithKeyboard(f, QStringLiteral("Piet")));
        QTRY_COMPARE(focusedName(), QStringLiteral("DBGrid1"));
        // Tab leaves the list at once.
        press(Qt::Key_Tab);
        QVERIFY(focusedName() != QLatin1String("DBGrid1"));

        const int before = f.program.db.count(QStringLiteral("urenregistratie"));
        for (int day = 0; day < 5; ++day) {
            tabTo(QStringLiteral("BtnToevoegen1"));
            press(Qt::Key_Space);
            QCOMPARE(focusedName(), QStringLiteral("DT1"));
            press(Qt::Key_Home);
            for (int down = 0; down < day; ++down)
                press(Qt::Key_Down);
            press(Qt::Key_Tab);
            type(QStringLiteral("07:00"));
            press(Qt::Key_Tab);
            type(QStringLiteral("07:45"));
            tabTo(QStringLiteral("Edit7"));
            QTest::keyClicks(focused(), QStringLiteral("vroeg"));
            tabTo(QStringLiteral("BtnOpslaan1"));
            press(Qt::Key_Space);
            QVERIFY2(f.program.messages.messages.isEmpty(), qPrintable(f.program.messages.lastText()));
            // Saved, the list has the focus.
            QCOMPARE(focusedName(), QStringLiteral("DBGrid1"));
        }
        QCOMPARE(f.program.db.count(QStringLiteral("urenregistratie")), before + 5);
        QCOMPARE(f.program.db
                     .value("select group_concat(Uren_datum, ' ') from (select Uren_datum from urenregistratie "
                            "where Uren_opmerkingen = 'vroeg' and Uren_tijd_van = '07:00' and Uren_tijd_tot = "
                            "'07:45' order by Uren_datum_mysql)")
                     .toString(),
                 QStringLiteral("04-03-2024 05-03-2024 06-03-2024 07-03-2024 08-03-2024"));
        QVERIFY(f.waitForRefresh());
        QCOMPARE(f.label("Label15"), QStringLiteral("00:45"));
        QCOMPARE(f.label("Label16"), QStringLiteral("08:45"));

        // The week panel is reached by Tab as well: the next week's arrow and a day name.
        tabTo(QStringLiteral("SpeedButton5"));
        press(Qt::Key_Space);
        QVERIFY(f.waitForRefresh());
        QCOMPARE(f.label("Label24"), QStringLiteral("11-03-2024"));

        // And the window is closed by key, as every child window is.
        press(Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!f.program.child(QStringLiteral("TFormUrenregistratie")));
        QVERIFY(f.program.messages.messages.isEmpty());
    }

    // The five buttons have their usual keys anywhere in the window, shown in their hints; a field being typed
    // in keeps its own keys.
    void theButtonsHaveTheirKeys()
    {
        HourFixture f;
        QVERIFY(openWithKeyboard(f, QStringLiteral("Piet")));
        QTRY_COMPARE(focusedName(), QStringLiteral("DBGrid1"));
        const auto state = [&f] { return f.window->state(); };
        // A new entry (Piet's defaults make it one that differs from the list's row).
        press(Qt::Key_Insert);
        QCOMPARE(state(), EntryState::Modified);
        press(Qt::Key_Escape);
        QCOMPARE(state(), EntryState::Browse);
        QCOMPARE(focusedName(), QStringLiteral("DBGrid1"));
        press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(state(), EntryState::Modified);
        // Piet's defaults fill customer, project and activity; the remark is typed, and Delete deletes in it.
        tabTo(QStringLiteral("Edit7"));
        QTest::keyClicks(focused(), QStringLiteral("abc"));
        press(Qt::Key_Home);
        press(Qt::Key_Delete);
        QCOMPARE(f.control<QLineEdit>("Edit7")->text(), QStringLiteral("bc"));
        QCOMPARE(state(), EntryState::Modified);
        // Without an end time the save is refused, as the button refuses it.
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.program.messages.messages.size(), 1);
        f.typeTime("CB2", QStringLiteral("18:00"));
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(state(), EntryState::Browse);
        QCOMPARE(f.program.db.value("select count(*) from urenregistratie where Uren_opmerkingen = 'bc'").toInt(), 1);
        f.control<QWidget>("DBGrid1")->setFocus();
        press(Qt::Key_F2);
        QCOMPARE(state(), EntryState::Changing);
        press(Qt::Key_Escape);
        f.control<QWidget>("DBGrid1")->setFocus();
        f.program.messages.reset();
        f.program.messages.answers = {false};
        press(Qt::Key_Delete);
        QCOMPARE(f.program.messages.lastText(), QStringLiteral("Zeker weten?"));

        // The hints name the keys in the words Qt uses in the interface's language.
        const struct
        {
            const char *button;
            const char *caption;
            QKeySequence key;
        } hints[] = {{"BtnToevoegen1", "Toevoegen", QKeySequence(Qt::Key_Insert)},
                     {"BtnVerwijderen1", "Verwijderen", QKeySequence(Qt::Key_Delete)},
                     {"BtnOpslaan1", "Opslaan", QKeySequence(Qt::CTRL | Qt::Key_S)},
                     {"BtnAnnuleren1", "Annuleren", QKeySequence(Qt::Key_Escape)},
                     {"BtnWijzigen1", "Wijzigen", QKeySequence(Qt::Key_F2)}};
        for (const auto &h : hints) {
            auto *button = f.control<QPushButton>(h.button);
            QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(button, &hover);
            QTRY_COMPARE(QToolTip::text(), QStringLiteral("%1 (%2)").arg(QString::fromLatin1(h.caption),
                                                                         h.key.toString(QKeySequence::NativeText)));
        }
    }

    // A key held down acts once. Enter picks Piet's only customer in the search it opens; while the key is held,
    // its repeats reach the project field, which must not open its search and pick Website as well.
    void aHeldEnterPicksOnce()
    {
        HourFixture f;
        QVERIFY(openWithKeyboard(f, QStringLiteral("Piet")));
        QTRY_COMPARE(focusedName(), QStringLiteral("DBGrid1"));
        press(Qt::Key_Insert);
        tabTo(QStringLiteral("Edit4"));
        press(Qt::Key_Return);
        QTRY_COMPARE(focusedName(), QStringLiteral("Edit5"));
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QStringLiteral("Alpha BV"));
        for (int repeat = 0; repeat < 3; ++repeat) {
            QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
            QApplication::sendEvent(focused(), &repeated);
            QCoreApplication::processEvents();
        }
        QVERIFY(!f.program.child(QStringLiteral("TFormZoeken")));
        QCOMPARE(f.control<QLineEdit>("Edit5")->text(), QString());
        QCOMPARE(focusedName(), QStringLiteral("Edit5"));
        // A new press opens the search.
        press(Qt::Key_Return);
        QTRY_COMPARE(f.control<QLineEdit>("Edit5")->text(), QStringLiteral("Website"));
    }

    // A read-only name field opens its search by key; the search picks with Enter and the focus moves on to
    // the next field to fill. Escape closes a search.
    void searchesAreOpenedAndUsedByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    }
    void searchesAreOpenedAndUsedByKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        HourFixture f;
        QVERIFY(openWithKeyboard(f, QStringLiteral("Marie")));
        QTRY_COMPARE(focusedName(), QStringLiteral("DBGrid1"));
        tabTo(QStringLiteral("BtnToevoegen1"));
        press(Qt::Key_Space);
        tabTo(QStringLiteral("Edit4"));

        press(key, Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(f.program.child(QStringLiteral("TFormZoeken")));
        QTRY_COMPARE(focusedName(), QStringLiteral("Edit1"));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!f.program.child(QStringLiteral("TFormZoeken")));
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QString());

        QTRY_COMPARE(focusedName(), QStringLiteral("Edit4"));
        press(key, Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(focusedName(), QStringLiteral("Edit1"));
        press(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("DBGrid1"));
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QTRY_VERIFY(!f.program.child(QStringLiteral("TFormZoeken")));
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QStringLiteral("Beta NV"));
        QCOMPARE(f.window->CustomerKey(), f.beta);
        QTRY_COMPARE(focusedName(), QStringLiteral("Edit5"));
        QVERIFY(f.program.messages.messages.isEmpty());
    }

    // Ctrl+D on the list (or "Dupliceren" in its context menu) starts a new entry with the current entry's
    // choices and remark, on the day and from the time a new entry gets.
    void anEntryIsDuplicated_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Ctrl+D") << false;
        QTest::newRow("context menu") << true;
    }
    void anEntryIsDuplicated()
    {
        QFETCH(bool, byMenu);
        HourFixture f;
        f.addEntry(f.marie, QStringLiteral("04-03-2024"), QStringLiteral("09:00"), QStringLiteral("10:00"), f.beta,
                   f.migratie, f.bouw, QStringLiteral("overleg"));
        QVERIFY(openWithKeyboard(f, QStringLiteral("Marie")));
        QTRY_COMPARE(focusedName(), QStringLiteral("DBGrid1"));
        // What a plain new entry starts with.
        tabTo(QStringLiteral("BtnToevoegen1"));
        press(Qt::Key_Space);
        const QString day = f.control<QComboBox>("DT1")->currentText();
        const QString from = f.control<QComboBox>("CB1")->currentText();
        f.click("BtnAnnuleren1");

        f.selectRow(0);
        if (byMenu) {
            f.window->findChild<QAction *>(QStringLiteral("ActionDupliceren"))->trigger();
        } else {
            f.control<QWidget>("DBGrid1")->setFocus();
            press(Qt::Key_D, Qt::ControlModifier);
        }
        // A new entry, already holding what it copied.
        QCOMPARE(f.window->state(), EntryState::Modified);
        QCOMPARE(f.window->currentKey(), 0);
        QCOMPARE(f.control<QComboBox>("DT1")->currentText(), day);
        QCOMPARE(f.control<QComboBox>("CB1")->currentText(), from);
        QCOMPARE(f.control<QLineEdit>("Edit4")->text(), QStringLiteral("Beta NV"));
        QCOMPARE(f.control<QLineEdit>("Edit5")->text(), QStringLiteral("Migratie"));
        QCOMPARE(f.control<QLineEdit>("Edit6")->text(), QStringLiteral("Bouw"));
        QCOMPARE(f.control<QLineEdit>("Edit7")->text(), QStringLiteral("overleg"));
        f.typeTime("CB2", QStringLiteral("18:00"));
        f.click("BtnOpslaan1");
        QVERIFY2(f.program.messages.messages.isEmpty(), qPrintable(f.program.messages.lastText()));
        QCOMPARE(
            f.program.db
                .value(QStringLiteral("select count(*) from urenregistratie where Uren_opmerkingen = 'overleg' "
                                      "and Uren_fk_klant = %1 and Uren_fk_project = %2 and Uren_fk_activiteit = %3")
                           .arg(f.beta)
                           .arg(f.migratie)
                           .arg(f.bouw))
                .toInt(),
            2);
    }

    void menusHaveTheUsualKeys()
    {
        HourFixture f;
        QVERIFY(openWithKeyboard(f, QStringLiteral("Piet")));
        QCOMPARE(f.program.main().action(QStringLiteral("Afsluiten"))->shortcut(), QKeySequence(QKeySequence::Quit));
        QCOMPARE(f.program.main().action(QStringLiteral("About"))->shortcut(), QKeySequence(Qt::Key_F1));
        press(Qt::Key_F1);
        QTRY_VERIFY(f.program.child(QStringLiteral("TFormAbout")));
        // The information window is closed with Escape.
        QTRY_VERIFY(focused() && f.program.child(QStringLiteral("TFormAbout"))->isAncestorOf(focused()));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!f.program.child(QStringLiteral("TFormAbout")));
        // Alt and the letter open a menu; the letter chooses an item.
        f.program.main().activateWindow();
        QTest::keyClick(&f.program.main(), Qt::Key_A, Qt::AltModifier);
        auto *menu = f.program.main().findChild<QMenu *>(QStringLiteral("Algemeen1"));
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_R);
        QTRY_VERIFY(f.program.child(QStringLiteral("TFormUrenregistratie")));
    }

    // Every child window closes by keys: Ctrl+F4 and Ctrl+W, as the close box does.
    void childWindowsCloseByKeys_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::newRow("Klanten, Ctrl+F4") << "Klanten"
                                          << "TFormKlanten" << int(Qt::ControlModifier) << int(Qt::Key_F4);
        QTest::newRow("Klanten, Ctrl+W") << "Klanten"
                                         << "TFormKlanten" << int(Qt::ControlModifier) << int(Qt::Key_W);
        QTest::newRow("link window, Ctrl+F4") << "KlantenProjecten"
                                              << "TFormKlantenProjecten" << int(Qt::ControlModifier) << int(Qt::Key_F4);
        QTest::newRow("report, Ctrl+W") << "UrenPerGebruiker"
                                        << "TFormUrenPerGebruiker" << int(Qt::ControlModifier) << int(Qt::Key_W);
        QTest::newRow("preferences, Escape") << "Voorkeuren"
                                             << "TFormVoorkeuren" << int(Qt::NoModifier) << int(Qt::Key_Escape);
    }
    void childWindowsCloseByKeys()
    {
        QFETCH(QString, action);
        QFETCH(QString, kind);
        QFETCH(int, modifiers);
        QFETCH(int, key);
        HourFixture f;
        QVERIFY(openWithKeyboard(f, QStringLiteral("Marie")));
        f.program.main().action(action)->trigger();
        QWidget *window = f.program.child(kind);
        QVERIFY(window);
        QTRY_VERIFY(focused() && window->isAncestorOf(focused()));
        press(key, Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!f.program.child(kind));
        QVERIFY(f.program.child(QStringLiteral("TFormUrenregistratie")));
    }
};

VEK_TEST_CLASS(HourKeyboardTest)
#include "HourKeyboardTest.moc"
