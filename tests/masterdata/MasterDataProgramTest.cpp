/*
 * Runs the whole program, logs in as the application manager and opens the four maintenance
 * windows from the main window's actions. The tests check each window's size, translated caption
 * and fitting texts in three languages. They also cover a second connection changing or deleting
 * the shown row, a trigger inserting a row during a save, a demo user's main-user flag being
 * changed and then used at login, and the query log. Each test builds its own `RunningProgram`,
 * mostly on the demo database. Results are read through the program's database and its fake
 * message list.
 */
#include "DataGrid.h"
#include "MaintenanceWindow.h"
#include "MariaDbTestServer.h"
#include "MasterDataFixture.h"
#include "ProgramData.h"
#include "RunningProgram.h"
#include "Screenshots.h"
#include "TFormMain.h"
#include "TestRegistry.h"
#include "UnchangedRow.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The window of each member, as the main window opens it.
const struct
{
    // The table name as in `Member::name`; `action` names the main window's action and `kind` is
    // what `program.child` is asked for.
    const char *member;
    const char *action;
    const char *kind;
} windowOf[] = {
    {"gebruikers", "Gebruikers", "TFormGebruikers"},
    {"klanten", "Klanten", "TFormKlanten"},
    {"projecten", "Projecten", "TFormProjecten"},
    {"activiteiten", "Activiteiten", "TFormActiviteiten"},
};

// The demo database with the application manager logged in and `m`'s window open.
MaintenanceWindow *openAsManager(RunningProgram &program, const Member &m)
{
    // Returns null when the login fails, when no entry matches the member's table, or when the
    // child found is not a `MaintenanceWindow`.
    program.start();
    if (!program.login("beheerder", "welkom"))
        return nullptr;
    for (const auto &w : windowOf) {
        if (m.name == QLatin1String(w.member)) {
            program.main().action(w.action)->trigger();
            return qobject_cast<MaintenanceWindow *>(program.child(w.kind));
        }
    }
    return nullptr;
}

QString translated(RunningProgram &program, int language, const QString &dutch)
{
    // Looks up the column for the language number by its Dutch text in column Lang1. For example,
    // language 2 and "Klanten" give "select Lang2 from app_lang where Lang1 = 'Klanten'".
    return program.db.value(QStringLiteral("select Lang%1 from app_lang where Lang1 = '%2'").arg(language).arg(dutch))
        .toString();
}

} // namespace

// The four windows in the running program: opened from the menu by the application manager, translated.
class MasterDataProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void windowsOpenTranslated_data()
    {
        QTest::addColumn<int>("language");
        // The number selects the column of app_lang that `translated` reads.
        QTest::newRow("Nederlands") << 1;
        QTest::newRow("English") << 2;
        QTest::newRow("Deutsch") << 3;
    }
    void windowsOpenTranslated()
    {
        QFETCH(int, language);
        DatabaseOptions demo;
        demo.demo = true;
        RunningProgram program(demo);
        // Set before `start()` is called.
        program.configuration.Language = language;
        program.start();
        QVERIFY(program.login("beheerder", "welkom"));
        const struct
        {
            const char *action;
            const char *kind;
            QSize size;
            const char *caption;
        } windows[] = {
            {"Gebruikers", "TFormGebruikers", {525, 313}, "Gebruikers"},
            {"Klanten", "TFormKlanten", {525, 314}, "Klanten"},
            {"Projecten", "TFormProjecten", {525, 314}, "Projecten"},
            {"Activiteiten", "TFormActiviteiten", {622, 369}, "Activiteiten"},
        };
        // Each window is opened, checked and closed before the next is opened, so only one window
        // is open at a time.
        for (const auto &w : windows) {
            program.main().action(w.action)->trigger();
            auto *window = qobject_cast<MaintenanceWindow *>(program.child(w.kind));
            QVERIFY2(window, w.kind);
            QCOMPARE(window->size(), w.size);
            QCOMPARE(window->windowTitle(), translated(program, language, w.caption));
            // This also guarantees the row 0 that the header and data checks below read.
            QVERIFY(window->findChild<DataGrid *>("DBGrid1")->statement().recordCount() > 0);
            QCOMPARE(window->state(), MaintenanceWindow::State::Browse);
            for (QObject *object : window->findChildren<QObject *>()) {
                // Objects without these properties return an invalid QVariant, whose string is
                // empty, so every child object can be checked this way.
                const QString text = object->property("text").toString() + object->property("toolTip").toString();
                QVERIFY2(!text.contains("##########"), qPrintable(object->objectName()));
            }
            const QAbstractItemModel *model = window->findChild<DataGrid *>("DBGrid1")->model();
            for (int c = 0; c < model->columnCount(); ++c) {
                QVERIFY(!model->headerData(c, Qt::Horizontal).toString().contains("##########"));
                QVERIFY(!model->data(model->index(0, c)).toString().contains("##########"));
            }
            // Every label and check box shows its whole text; an entry's label on one line, before its field.
            for (QLabel *label : window->findChildren<QLabel *>()) {
                // A label passes if its height is enough for its text wrapped at its width, or if
                // its unwrapped text fits its width.
                QVERIFY2(label->heightForWidth(label->width()) <= label->height() ||
                             label->sizeHint().width() <= label->width(),
                         qPrintable(label->text()));
                if (!label->buddy())
                    continue;
                // Labels with a buddy must not wrap, and their single-line text must fit inside
                // the contents rectangle.
                QVERIFY2(!label->wordWrap() && QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                                                   label->contentsRect().width(),
                         qPrintable(label->text()));
                QVERIFY(label->geometry().right() < label->buddy()->x());
            }
            for (QPushButton *button : window->findChildren<QPushButton *>())
                QVERIFY2(button->sizeHint().width() <= button->width() + 8, qPrintable(button->text()));
            for (QCheckBox *box : window->findChildren<QCheckBox *>()) {
                QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->text()));
                QVERIFY(box->geometry().right() <= 613);
            }
            // Every column title fits, also in bold.
            auto *grid = window->findChild<DataGrid *>("DBGrid1");
            QFont bold = grid->horizontalHeader()->font();
            bold.setBold(true);
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                QVERIFY(QFontMetrics(bold).horizontalAdvance(grid->model()->headerData(c, Qt::Horizontal).toString()) <
                        grid->columnWidth(c));
            Screenshots::save(window->parentWidget(), QStringLiteral("%1-%2").arg(w.kind).arg(language));
            // Nothing has been typed yet, so the window is expected in Changing, not Modified.
            QTest::mouseClick(window->findChild<QPushButton *>("BtnWijzigen1"), Qt::LeftButton);
            QCOMPARE(window->state(), MaintenanceWindow::State::Changing);
            Screenshots::save(window->parentWidget(), QStringLiteral("%1-%2-changing").arg(w.kind).arg(language));
            window->closeWindow();
            // Polls until the child is gone, so the next window's lookup cannot find this one.
            QTRY_VERIFY(!program.child(w.kind));
        }
        // Any message shown during the whole run fails the test and prints the last one.
        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
    }

    // Another copy of the program (a second connection on the same file) changes or deletes the row this
    // window shows while the person is changing or about to delete it: nothing is overwritten or lost without
    // a word, and the window then shows what is stored.
    void aRowChangedOrDeletedMeanwhile_data()
    {
        QTest::addColumn<QString>("memberName");
        QTest::addColumn<bool>("deleteHere");
        QTest::addColumn<bool>("deletedThere");
        QTest::addColumn<bool>("onServer");
        // Gives 4 tables × 2 × 2 × 2 = 32 rows, for example "klanten, delete here, changed there,
        // on the server".
        for (const Member &m : members()) {
            for (const bool deleteHere : {false, true})
                for (const bool deletedThere : {false, true})
                    for (const bool onServer : {false, true})
                        QTest::addRow("%s, %s here, %s there%s", qPrintable(m.name), deleteHere ? "delete" : "save",
                                      deletedThere ? "deleted" : "changed", onServer ? ", on the server" : "")
                            << m.name << deleteHere << deletedThere << onServer;
        }
    }
    void aRowChangedOrDeletedMeanwhile()
    {
        QFETCH(QString, memberName);
        QFETCH(bool, deleteHere);
        QFETCH(bool, deletedThere);
        QFETCH(bool, onServer);
        if (onServer)
            VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        const Member &m = member(memberName);
        DatabaseOptions demo;
        demo.demo = true;
        RunningProgram program(demo);
        // A row nothing refers to, first in the list.
        QVERIFY(program.db.exec(m.insertSql(QStringLiteral("AAA eerst"))));
        ProgramData data(program.db);
        if (onServer)
            QVERIFY(data.moveToServer(program.configuration));
        // Read through the second connection, after any move to the server.
        const int key = data.value(QStringLiteral("select max(%1) from %2").arg(m.keyField, m.name)).toInt();
        MaintenanceWindow *window = openAsManager(program, m);
        QVERIFY(window);
        QCOMPARE(window->currentKey(), key);
        auto *name = window->findChild<QLineEdit *>("Edit1");
        // Only the save case edits the row first; the delete case clicks Verwijderen with nothing
        // changed.
        if (!deleteHere) {
            QTest::mouseClick(window->findChild<QPushButton *>("BtnWijzigen1"), Qt::LeftButton);
            // Selecting all first makes the typed text replace the name instead of adding to it.
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Hier gewijzigd"));
            QCOMPARE(window->state(), MaintenanceWindow::State::Modified);
        }

        // The other connection acts only after the window has loaded the row and, in the save
        // case, after it was edited.
        QVERIFY(data.exec(deletedThere ? QStringLiteral("delete from %1 where %2 = %3").arg(m.name, m.keyField).arg(key)
                                       : QStringLiteral("update %1 set %2 = 'Door een ander' where %3 = %4")
                                             .arg(m.name, m.nameField, m.keyField)
                                             .arg(key)));
        // Counted after the other connection's change, so the check below proves the click neither
        // added nor removed a row.
        const int rows = data.count(m.name);
        QTest::mouseClick(window->findChild<QPushButton *>(deleteHere ? "BtnVerwijderen1" : "BtnOpslaan1"),
                          Qt::LeftButton);

        // Save and delete end with the same message, whether the row was changed or deleted.
        QCOMPARE(program.messages.lastText(), UnchangedRow::ChangedMeanwhileMessage);
        QCOMPARE(data.count(m.name), rows);
        QCOMPARE(window->state(), MaintenanceWindow::State::Browse);
        if (deletedThere) {
            QVERIFY(window->currentKey() != key);
        } else {
            // The other connection's name survives in the database and is also what the window now
            // shows.
            QCOMPARE(
                data.value(
                        QStringLiteral("select %1 from %2 where %3 = %4").arg(m.nameField, m.name, m.keyField).arg(key))
                    .toString(),
                QStringLiteral("Door een ander"));
            QCOMPARE(window->currentKey(), key);
            QCOMPARE(name->text(), QStringLiteral("Door een ander"));
        }
    }

    // A row another copy inserts between this window's insert and its reading back of the new key never
    // becomes the "just saved" row (the database's trigger plays the other copy, at the worst moment).
    void aSavedRowIsTheOneInsertedHere_data()
    {
        QTest::addColumn<QString>("memberName");
        for (const Member &m : members())
            QTest::newRow(qPrintable(m.name)) << m.name;
    }
    void aSavedRowIsTheOneInsertedHere()
    {
        QFETCH(QString, memberName);
        const Member &m = member(memberName);
        DatabaseOptions demo;
        demo.demo = true;
        RunningProgram program(demo);
        // `insertSql` runs now, so the trigger's statement carries the number the counter has at
        // this moment. The trigger fires only for the row named 'Nieuw'.
        QVERIFY(program.db.exec(QStringLiteral("create trigger other_copy after insert on %1 when new.%2 = 'Nieuw' "
                                               "begin %3; end")
                                    .arg(m.name, m.nameField, m.insertSql(QStringLiteral("Van een ander")))));
        MaintenanceWindow *window = openAsManager(program, m);
        QVERIFY(window);
        QTest::mouseClick(window->findChild<QPushButton *>("BtnToevoegen1"), Qt::LeftButton);
        QTest::keyClicks(window->findChild<QLineEdit *>("Edit1"), QStringLiteral("Nieuw"));
        // With 77, activiteiten gets the code "K77".
        m.completeEntries(window, 77);
        QTest::mouseClick(window->findChild<QPushButton *>("BtnOpslaan1"), Qt::LeftButton);
        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
        // Exactly one row, so the trigger ran once during the save.
        QCOMPARE(
            program.db
                .value(QStringLiteral("select count(*) from %1 where %2 = 'Van een ander'").arg(m.name, m.nameField))
                .toInt(),
            1);
        QCOMPARE(window->findChild<QLineEdit *>("Edit1")->text(), QStringLiteral("Nieuw"));
        // The trigger row is inserted after 'Nieuw', so when keys grow a read-back of the highest
        // key would give the trigger row instead.
        QCOMPARE(window->currentKey(),
                 program.db
                     .value(QStringLiteral("select %1 from %2 where %3 = 'Nieuw'").arg(m.keyField, m.name, m.nameField))
                     .toInt());
    }

    void managerChangesTheRightsOfEveryDemoUser_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        // The demo users with the passwords the README gives them.
        QTest::newRow("main user") << "Anna de Vries"
                                   << "anna";
        QTest::newRow("ordinary user") << "Pieter Jansen"
                                       << "pieter";
        QTest::newRow("another ordinary user") << "Sanne Bakker"
                                               << "sanne";
        QTest::newRow("application manager") << "Karel Visser"
                                             << "karel";
    }
    void managerChangesTheRightsOfEveryDemoUser()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        DatabaseOptions demo;
        demo.demo = true;
        RunningProgram program(demo);
        program.start();
        QVERIFY(program.login("beheerder", "welkom"));
        program.main().action("Gebruikers")->trigger();
        auto *window = qobject_cast<MaintenanceWindow *>(program.child("TFormGebruikers"));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        auto *grid = window->findChild<DataGrid *>("DBGrid1");
        int row = 0;
        // Searches column 0 of the statement model for the user's name; the check below fails with
        // that name when no row matches.
        while (row < grid->model()->rowCount() && grid->statementModel()->text(row, 0) != name)
            ++row;
        QVERIFY2(row < grid->model()->rowCount(), qPrintable(name));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
        QTest::mouseClick(window->findChild<QPushButton *>("BtnWijzigen1"), Qt::LeftButton);
        // The gebruikers member lists its box fields as Gebr_appbeh, Gebr_hoofdgebr, so CheckBox2
        // stores Gebr_hoofdgebr, which is checked after the save.
        auto *mainUser = window->findChild<QCheckBox *>("CheckBox2");
        const bool wasMainUser = mainUser->isChecked();
        QTest::mouseClick(mainUser, Qt::LeftButton, {}, QPoint(7, mainUser->height() / 2));
        QTest::mouseClick(window->findChild<QPushButton *>("BtnOpslaan1"), Qt::LeftButton);

        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
        // Polls, so the switch back to browse mode need not happen inside the click.
        QTRY_COMPARE(window->state(), MaintenanceWindow::State::Browse);
        QCOMPARE(program.db.value("select Gebr_hoofdgebr from gebruikers where Gebr_naam = '" + name + "'").toInt(),
                 wasMainUser ? 0 : 1);
        // The user logs in with that password and has the new rights.
        program.main().action("Afmelden")->trigger();
        QVERIFY(program.login(name, password));
        QCOMPARE(program.main().currentUser().isMainUser, !wasMainUser);
    }

    void openedStatementsAreLogged()
    {
        // Uses the default database options, not the demo database.
        RunningProgram program;
        program.start();
        QVERIFY(program.login("beheerder", "welkom"));
        // Empties the log after login, so the statements logged come from opening the Klanten
        // window.
        program.db.exec("delete from Query_log");
        program.main().action("Klanten")->trigger();
        QCOMPARE(program.db.value("select QryLog_sql from Query_log").toString(),
                 QStringLiteral("select * from klanten\r\norder by Klnt_naam_org\r\n"));
    }
};

VEK_TEST_CLASS(MasterDataProgramTest)
#include "MasterDataProgramTest.moc"
