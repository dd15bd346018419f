#include "DataGrid.h"
#include "HourFixture.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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
    }
};

VEK_TEST_CLASS(HourKeyboardTest)
#include "HourKeyboardTest.moc"
