/*
 * Drives the missing-hours window the way a person would, on the data of MissingHoursFixture, and
 * checks what it lists and what it opens. Each test builds its own fixture and opens the window as
 * Marie through openMissing, except the permission check, which logs in directly. The tests then
 * act through buttons, the date picker, keys, mouse clicks and menu actions. The helpers find the
 * window's grid and the hour window among the program's children, and openRow opens a row by mouse
 * or keyboard. Each data-driven test pairs a _data slot with the slot of the same name through
 * QFETCH.
 */
#include "ChildWindow.h"
#include "DataGrid.h"
#include "DateTexts.h"
#include "MissingHoursFixture.h"
#include "Screenshots.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// Needs f.missing to be set, that is, a successful openMissing.
DataGrid *grid(const MissingHoursFixture &f)
{
    return f.missing->findChild<DataGrid *>(QStringLiteral("DBGrid1"));
}

// Makes row `row` current and double-clicks it, or presses Enter on it, as a person does.
void openRow(MissingHoursFixture &f, int row, bool byKeyboard)
{
    DataGrid *list = grid(f);
    if (byKeyboard) {
        list->setFocus();
        // On the keyboard path the grid must have the focus and the row must be current before
        // Return reaches it.
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        // A double click's first press and release come as a click.
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
}

TFormUrenregistratie *hourWindow(MissingHoursFixture &f)
{
    // Null when no hour window is open.
    return qobject_cast<TFormUrenregistratie *>(f.program.child(QStringLiteral("TFormUrenregistratie")));
}

} // namespace

// The window that shows a manager who has not filled in a week, and from which the hour window opens on that
// person's week.
class MissingHoursTest : public QObject
{
    Q_OBJECT

private slots:
    // The users short of forty counted hours in the chosen week, the largest shortfall first, then by name.
    void listsTheUsersShortOfFortyHours_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QDate>("monday");
        QTest::addColumn<QStringList>("rows");
        // An empty choice takes no step, so this row checks the week the window opens on.
        QTest::newRow("at first the previous week")
            << "" << QDate(2024, 2, 26) << MissingHoursFixture::PreviousWeekRows;
        QTest::newRow("the next week button") << "next" << QDate(2024, 3, 4) << MissingHoursFixture::FixtureWeekRows;
        QTest::newRow("a Friday in the picker")
            << "08-03-2024" << QDate(2024, 3, 4) << MissingHoursFixture::FixtureWeekRows;
        // A picked day moves to the Monday of its week. Friday 08-03 gives 04-03, while Sunday
        // 03-03 still gives 26-02, so a week runs Monday to Sunday.
        QTest::newRow("a Sunday in the picker")
            << "03-03-2024" << QDate(2024, 2, 26) << MissingHoursFixture::PreviousWeekRows;
        // Previous then next comes back to the starting week.
        QTest::newRow("back and forth") << "previous next" << QDate(2024, 2, 26)
                                        << MissingHoursFixture::PreviousWeekRows;
    }
    void listsTheUsersShortOfFortyHours()
    {
        QFETCH(QString, choice);
        QFETCH(QDate, monday);
        QFETCH(QStringList, rows);
        MissingHoursFixture f;
        QVERIFY(f.openMissing(QStringLiteral("Marie")));
        // SkipEmptyParts makes the empty choice take no step. Any word other than next or previous
        // is read as a dd-MM-yyyy date for the picker.
        for (const QString &step : choice.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("next") || step == QLatin1String("previous"))
                QTest::mouseClick(f.missing->findChild<QAbstractButton *>(
                                      step == QLatin1String("next") ? "SpeedButton2" : "SpeedButton1"),
                                  Qt::LeftButton);
            else
                f.missing->findChild<QDateEdit *>(QStringLiteral("DateTimePicker1"))
                    ->setDate(QDate::fromString(step, QStringLiteral("dd-MM-yyyy")));
        }
        QCOMPARE(f.missing->week().monday(), monday);
        QCOMPARE(f.rows(), rows);
        // Label3 and Label5 show the chosen week's Monday and its Sunday, six days later.
        QCOMPARE(f.missing->findChild<QLabel *>(QStringLiteral("Label3"))->text(), DateTexts::DateToText(monday));
        QCOMPARE(f.missing->findChild<QLabel *>(QStringLiteral("Label5"))->text(),
                 DateTexts::DateToText(monday.addDays(6)));
        // No message may be shown on any of these paths.
        QVERIFY(f.program.messages.messages.isEmpty());
    }

    // The list is read when asked for, by the button or F5, and not by itself: an entry made meanwhile shows then.
    void refreshesOnRequestOnly_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Vernieuwen") << false;
        QTest::newRow("F5") << true;
    }
    void refreshesOnRequestOnly()
    {
        QFETCH(bool, byKey);
        MissingHoursFixture f;
        QVERIFY(f.openMissing(QStringLiteral("Marie")));
        // Bert's missing minute, on Friday.
        f.addEntry(f.bert, QStringLiteral("01-03-2024"), QStringLiteral("15:29"), QStringLiteral("15:30"), f.alpha,
                   f.website, f.ontwerp);
        // The new entry is already in the database, yet the list still shows the rows read when
        // the window opened.
        QCOMPARE(f.rows(), MissingHoursFixture::PreviousWeekRows);
        if (byKey) {
            // F5 is sent to the grid, so the grid gets the focus first.
            grid(f)->setFocus();
            QTest::keyClick(grid(f), Qt::Key_F5);
        } else
            QTest::mouseClick(f.missing->findChild<QAbstractButton *>(QStringLiteral("BtnVernieuwen1")),
                              Qt::LeftButton);
        // The added minute brings Bert's Friday to 07:00 and his total to 40:00. He was the last
        // row, so he drops out and the first six remain, which Label7's count of 6 confirms.
        QCOMPARE(f.rows(), MissingHoursFixture::PreviousWeekRows.mid(0, 6));
        QCOMPARE(f.missing->findChild<QLabel *>(QStringLiteral("Label7"))->text(),
                 QStringLiteral("Gebruikers met minder dan 40 uur: 6"));
    }

    // A double click or Enter on a row shows that user's week in the hour window, opened for it or already open.
    void aRowOpensThatUsersWeek_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<bool>("hourWindowOpen");
        QTest::newRow("double click") << false << false;
        QTest::newRow("Enter") << true << false;
        QTest::newRow("double click, hour window open") << false << true;
        QTest::newRow("Enter, hour window open") << true << true;
    }
    void aRowOpensThatUsersWeek()
    {
        QFETCH(bool, byKeyboard);
        QFETCH(bool, hourWindowOpen);
        MissingHoursFixture f;
        QVERIFY(f.openMissing(QStringLiteral("Marie")));
        if (hourWindowOpen) {
            // The hour window is opened first, and then the missing-hours window is brought back
            // through its menu item, so the row is opened while an hour window already exists.
            f.program.main().action(QStringLiteral("Rozuvadovazivad"))->trigger();
            QVERIFY(hourWindow(f));
            f.program.main().action(QStringLiteral("OntbrekendeUren"))->trigger();
        }
        openRow(f, f.rowOf(QStringLiteral("Bert")), byKeyboard);

        f.window = hourWindow(f);
        QVERIFY(f.window);
        QCOMPARE(f.window->ShownUser(), f.bert);
        // The hour window shows the week the list was showing.
        QCOMPARE(f.window->weekStart(), QDate(2024, 2, 26));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Rozuvadovazivad - Bert"));
        // Bert has twelve entries that week: two on each of five workdays, one on Saturday and one
        // on Sunday. The test waits until the list holds twelve rows, all of them his.
        QTRY_COMPARE(f.listColumn(QStringLiteral("Uren_fk_gebruiker")), QStringList(12, QString::number(f.bert)));
        QVERIFY(f.waitForRefresh());
        QCOMPARE(f.label("Label24"), QStringLiteral("26-02-2024"));
        // 06:59 and 01:00 are Bert's Friday and Saturday totals from the fixture.
        QCOMPARE(f.label("Label19"), QStringLiteral("06:59"));
        QCOMPARE(f.label("Label20"), QStringLiteral("01:00"));
        // The hour window ends up as the active MDI subwindow.
        QCOMPARE(f.program.main().findChild<QMdiArea *>()->activeSubWindow()->widget(), f.window);
        QVERIFY(f.program.messages.messages.isEmpty());
    }

    // An entry being made in the hour window is not lost: the person is asked, as when leaving it otherwise, and
    // an entry opened for a change but not changed is left as "Annuleren" leaves it.
    void anEntryBeingMadeIsLeftFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer"); // to the question about the unsaved entry; -1: none asked
        QTest::addColumn<bool>("switched");
        QTest::newRow("new entry, stay") << "BtnToevoegen1" << int(MessageService::SaveChoice::Stay) << false;
        QTest::newRow("new entry, thrown away") << "BtnToevoegen1" << int(MessageService::SaveChoice::Discard) << true;
        QTest::newRow("change not made") << "BtnWijzigen1" << -1 << true;
    }
    void anEntryBeingMadeIsLeftFirst()
    {
        QFETCH(QString, button);
        QFETCH(int, answer);
        QFETCH(bool, switched);
        MissingHoursFixture f;
        // Marie gets one entry of her own in the week of 04-03-2024; whatever the answer, it must
        // still be her only entry at the end.
        f.addEntry(f.marie, QStringLiteral("04-03-2024"), QStringLiteral("08:00"), QStringLiteral("12:00"), f.beta,
                   f.migratie, f.bouw);
        QVERIFY(f.openMissing(QStringLiteral("Marie")));
        f.program.main().action(QStringLiteral("Rozuvadovazivad"))->trigger();
        f.window = hourWindow(f);
        QVERIFY(f.window && f.waitForRefresh());
        // BtnToevoegen1 starts a new entry, and BtnWijzigen1 opens the existing one for a change
        // that is never made; either way the window leaves Browse.
        f.click(qPrintable(button));
        const EntryState::State before = f.window->state();
        QVERIFY(before != EntryState::Browse);
        // An answer is queued only for the rows that expect the unsaved-entry question.
        if (answer >= 0)
            f.program.messages.saveAnswers = {MessageService::SaveChoice(answer)};
        f.program.main().action(QStringLiteral("OntbrekendeUren"))->trigger();
        openRow(f, f.rowOf(QStringLiteral("Dirk")), true);

        // The question names the hour window by its title; when no question is asked, the last
        // text is empty.
        QCOMPARE(f.program.messages.lastText(),
                 answer >= 0 ? ChildWindow::UnsavedMessage.arg(QStringLiteral("Rozuvadovazivad - Marie")) : QString());
        QVERIFY(f.waitForRefresh());
        // Stay keeps the entry on Marie's week of 04-03-2024; otherwise the window is back in
        // Browse on Dirk's week of 26-02-2024.
        QCOMPARE(f.window->state(), switched ? EntryState::Browse : before);
        QCOMPARE(f.window->ShownUser(), switched ? f.dirk : f.marie);
        QCOMPARE(f.window->weekStart(), switched ? QDate(2024, 2, 26) : QDate(2024, 3, 4));
        QCOMPARE(
            f.program.db
                .value(QStringLiteral("select count(*) from urenregistratie where Uren_fk_gebruiker = %1").arg(f.marie))
                .toInt(),
            1);
    }

    // After a logout the window stays open, but opens nobody's hours.
    void afterALogoutNoHoursAreOpened()
    {
        MissingHoursFixture f;
        QVERIFY(f.openMissing(QStringLiteral("Marie")));
        // Afmelden logs out while the missing-hours window stays open.
        f.program.main().action(QStringLiteral("Afmelden"))->trigger();
        openRow(f, 0, false);
        // Opening a row then only asks the person to log in first, and no hour window appears.
        QCOMPARE(f.program.messages.lastText(), QStringLiteral("Meld u eerst aan."));
        QVERIFY(!hourWindow(f));
    }

    // The window is for main users and application managers; its menu item follows the reports.
    void onlyMainUsersAndManagersOpenIt_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("enabled");
        // Piet is a plain user, Marie a main user and the default admin an application manager;
        // only the plain user finds the menu item disabled.
        QTest::newRow("plain user") << "Piet" << HourFixture::Password << false;
        QTest::newRow("main user") << "Marie" << HourFixture::Password << true;
        QTest::newRow("application manager")
            << DatabaseOptions::DefaultAdminName << DatabaseOptions::DefaultAdminPassword << true;
    }
    void onlyMainUsersAndManagersOpenIt()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, enabled);
        MissingHoursFixture f;
        f.program.start();
        QVERIFY(f.program.login(user, password));
        QAction *action = f.program.main().action(QStringLiteral("OntbrekendeUren"));
        QCOMPARE(action->isEnabled(), enabled);
        // The item is the last one of the Rapportages1 menu, which starts with UrenPerGebruiker.
        const QList<QAction *> reports =
            f.program.main().menuBar()->findChild<QMenu *>(QStringLiteral("Rapportages1"))->actions();
        QCOMPARE(reports.last(), action);
        QCOMPARE(reports.first(), f.program.main().action(QStringLiteral("UrenPerGebruiker")));
    }

    void screenshots_data() { Screenshots::languageRows(); }
    void screenshots()
    {
        QFETCH(int, language);
        MissingHoursFixture f(language);
        QVERIFY(f.openMissing(QStringLiteral("Marie")));
        QVERIFY(QTest::qWaitForWindowExposed(f.missing));
        // Each label text, button text and button tooltip is checked for the marker ##########,
        // with the widget's object name as the failure message; the grid headers and the window
        // title are checked after.
        for (QWidget *widget : f.missing->findChildren<QWidget *>()) {
            if (auto *label = qobject_cast<QLabel *>(widget))
                QVERIFY2(!label->text().contains(QStringLiteral("##########")), qPrintable(label->objectName()));
            if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
                QVERIFY2(!button->text().contains(QStringLiteral("##########")), qPrintable(button->objectName()));
                QVERIFY2(!button->toolTip().contains(QStringLiteral("##########")), qPrintable(button->objectName()));
            }
        }
        for (int column = 0; column < grid(f)->model()->columnCount(); ++column)
            QVERIFY(!grid(f)->model()->headerData(column, Qt::Horizontal).toString().contains("##########"));
        QVERIFY(!f.missing->windowTitle().contains(QStringLiteral("##########")));
        // Languages 1, 2 and 3 map to the suffixes nl, en and de.
        const QString suffix = QStringList{"nl", "en", "de"}[language - 1];
        // The screenshot is taken of the window's parent widget rather than the window itself.
        Screenshots::save(f.missing->parentWidget(), QStringLiteral("missing-hours-") + suffix);
    }
};

VEK_TEST_CLASS(MissingHoursTest)
#include "MissingHoursTest.moc"
