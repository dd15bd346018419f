/*
 * Qt Test suite that drives each maintenance window listed by members() through the fixture and
 * checks what the user and the database see. Each test builds a MasterDataFixture for one member,
 * fills or empties its table with emptyTable and addRow before open(), then clicks buttons, types,
 * ticks boxes and clicks grid rows and titles. It then compares the window state, the enabled
 * button set, the lock colours, the recorded messages and beeps, the logged status texts and
 * opened statements, and the stored rows. Answers to questions are scripted in advance through
 * messages.answers and messages.saveAnswers. The helpers in the anonymous namespace find the
 * numbered entry fields and check boxes by object name.
 */
#include "ApplicationLook.h"
#include "DataGrid.h"
#include "HostileInputs.h"
#include "MasterDataFixture.h"
#include "MessageText.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Builds the data table shared by the tests that vary only by member: one row per entry of
// members(), tagged and filled with that member's name.
void memberColumn()
{
    QTest::addColumn<QString>("memberName");
    for (const Member &m : members())
        QTest::newRow(qPrintable(m.name)) << m.name;
}

// Matches only object names that are exactly "Edit" plus one digit, so Edit1 to Edit9 count but
// Edit10 or other line edits do not; findChildren searches all descendants.
QList<QLineEdit *> entries(QWidget *window)
{
    return window->findChildren<QLineEdit *>(QRegularExpression("^Edit\\d$"));
}

// Same rule as entries, for check boxes named "CheckBox" plus one digit.
QList<QCheckBox *> boxes(QWidget *window)
{
    return window->findChildren<QCheckBox *>(QRegularExpression("^CheckBox\\d$"));
}

// The background a control shows: its palette's colour in the group of its state (disabled, active or inactive).
QColor background(QWidget *widget)
{
    return widget->palette().color(QPalette::Base);
}

// Entry fields, check boxes and grid locked or usable as the state wants it.
void verifyLocks(MasterDataFixture &f, bool browsing)
{
    // The locked look is the application-wide Button colour, read on each call, so the check
    // follows whatever palette the application has.
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    // The grid is the inverse of the entries: enabled and LightYellow while browsing, disabled
    // with the button face otherwise.
    QCOMPARE(f.grid()->isEnabled(), browsing);
    QCOMPARE(background(f.grid()), browsing ? ApplicationLook::LightYellow : buttonFace);
    for (QLineEdit *edit : entries(f.window())) {
        QCOMPARE(edit->isEnabled(), !browsing);
        // The usable colour is the application palette's Base, not the widget's own, so an entry
        // with its own Base colour fails this check.
        QCOMPARE(background(edit), browsing ? buttonFace : QApplication::palette().color(QPalette::Base));
    }
    // Check boxes are checked for their enabled state only, not for their colour.
    for (QCheckBox *box : boxes(f.window()))
        QCOMPARE(box->isEnabled(), !browsing);
}

// A window with no numbered entries or boxes counts as empty.
bool allEmpty(QWidget *window)
{
    for (QLineEdit *edit : entries(window))
        if (!edit->text().isEmpty())
            return false;
    for (QCheckBox *box : boxes(window))
        if (box->isChecked())
            return false;
    return true;
}

} // namespace

// The behaviour the four maintenance windows share, run on each of them.
Q_DECLARE_METATYPE(MessageService::SaveChoice)

class MaintenanceWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Each slot X has an X_data slot that Qt Test runs first to build its rows; X then runs once
    // per row, reading the row with QFETCH.
    void emptyTableOffersOnlyAdding_data() { memberColumn(); }
    void emptyTableOffersOnlyAdding()
    {
        QFETCH(QString, memberName);
        MasterDataFixture f(memberName);
        f.emptyTable();
        f.open();
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Browse);
        QCOMPARE(f.enabledButtons(), Buttons::BrowseEmpty);
        QCOMPARE(f.window()->currentKey(), 0);
        QVERIFY(allEmpty(f.window()));
        verifyLocks(f, true);
        // The load status is shown and then cleared, in that order, and exactly one statement is
        // opened: a select of the whole table ordered by nameField, with a newline before the
        // order by.
        QCOMPARE(f.shell.statuses, (QStringList{"gegevens laden...", ""}));
        QCOMPARE(f.shell.opened, QStringList{"select * from " + f.m.name + "\norder by " + f.m.nameField});

        f.click("BtnToevoegen1");
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Adding);
        QCOMPARE(f.enabledButtons(), Buttons::Adding);
        verifyLocks(f, false);
        // Entering Adding puts the focus on Edit1.
        QCOMPARE(QApplication::focusWidget(), f.edit("Edit1"));
        f.click("BtnAnnuleren1");
        QCOMPARE(f.enabledButtons(), Buttons::BrowseEmpty);
        QVERIFY(allEmpty(f.window()));
        verifyLocks(f, true);
        // Neither the open nor adding and cancelling with nothing typed raises a message.
        QVERIFY(f.messages.messages.isEmpty());
    }

    void statesFollowTheButtons_data() { memberColumn(); }
    void statesFollowTheButtons()
    {
        QFETCH(QString, memberName);
        MasterDataFixture f(memberName);
        f.emptyTable();
        // Bravo is inserted before Alpha, so only the name order can put Alpha first; the keys
        // addRow returns are kept to compare with currentKey.
        const int bravo = f.addRow("Bravo");
        const int alpha = f.addRow("Alpha");
        f.open();
        QCOMPARE(f.currentName(), QStringLiteral("Alpha"));
        QCOMPARE(f.window()->currentKey(), alpha);
        QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("Alpha"));
        QCOMPARE(f.enabledButtons(), Buttons::BrowseWithRows);
        verifyLocks(f, true);

        // Adding empties the entries and forgets the key; cancelling shows the row again.
        f.click("BtnToevoegen1");
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Adding);
        QCOMPARE(f.window()->currentKey(), 0);
        QVERIFY(allEmpty(f.window()));
        verifyLocks(f, false);
        f.type("Edit1", "Charlie");
        // Typing into a new row keeps the Adding button set; no separate Modified state is
        // expected while adding.
        QCOMPARE(f.enabledButtons(), Buttons::Adding);
        f.click("BtnAnnuleren1");
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Browse);
        QCOMPARE(f.window()->currentKey(), alpha);
        QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("Alpha"));
        // Cancelling the add wrote nothing, so the table still holds both rows.
        QCOMPARE(f.rows(), 2);

        // Changing without a different entry offers no save.
        f.click("BtnWijzigen1");
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Changing);
        QCOMPARE(f.enabledButtons(), Buttons::Changing);
        verifyLocks(f, false);
        QCOMPARE(QApplication::focusWidget(), f.edit("Edit1"));
        QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("Alpha"));

        // The first differing entry makes it Modified; typing the stored value back does not undo that.
        QTest::keyClick(f.edit("Edit1"), Qt::Key_End);
        QTest::keyClicks(f.edit("Edit1"), "x");
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Modified);
        QCOMPARE(f.enabledButtons(), Buttons::Modified);
        // Backspace restores "Alpha", yet the buttons stay on the Modified set: the window does
        // not compare the entries with the stored row again.
        QTest::keyClick(f.edit("Edit1"), Qt::Key_Backspace);
        QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("Alpha"));
        QCOMPARE(f.enabledButtons(), Buttons::Modified);
        verifyLocks(f, false);
        f.click("BtnAnnuleren1");
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Browse);
        QCOMPARE(f.enabledButtons(), Buttons::BrowseWithRows);

        // Moving through the grid shows each row.
        f.clickRow(1);
        QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("Bravo"));
        QCOMPARE(f.window()->currentKey(), bravo);
        QVERIFY(f.messages.messages.isEmpty());
    }

    void checkBoxDifferingFromTheRowModifies_data() { memberColumn(); }
    // Checks every numbered box in turn; each round starts with BtnWijzigen1 from Browse and ends
    // with BtnAnnuleren1, so the next box starts from the stored row again. A window without boxes
    // is reported as skipped, not passed.
    void checkBoxDifferingFromTheRowModifies()
    {
        QFETCH(QString, memberName);
        MasterDataFixture f(memberName);
        f.emptyTable();
        f.addRow("Alpha");
        f.open();
        const QList<QCheckBox *> all = boxes(f.window());
        if (all.isEmpty())
            QSKIP("this window has no check boxes");
        for (QCheckBox *box : all) {
            f.click("BtnWijzigen1");
            f.clickBox(box->objectName());
            QCOMPARE(f.window()->state(), MaintenanceWindow::State::Modified);
            // Clicking it back to the stored value leaves the save offered.
            f.clickBox(box->objectName());
            QCOMPARE(f.window()->state(), MaintenanceWindow::State::Modified);
            f.click("BtnAnnuleren1");
        }
    }

    // One row per member and box field, with ticked as the 0-based index into boxFields; members
    // without box fields give no rows.
    void boxesAreSavedIntoTheirFlags_data()
    {
        QTest::addColumn<QString>("memberName");
        QTest::addColumn<int>("ticked");
        for (const Member &m : members())
            for (int b = 0; b < m.boxFields.size(); ++b)
                QTest::addRow("%s %s", qPrintable(m.name), qPrintable(m.boxFields[b])) << m.name << b;
    }
    void boxesAreSavedIntoTheirFlags()
    {
        QFETCH(QString, memberName);
        QFETCH(int, ticked);
        MasterDataFixture f(memberName);
        f.emptyTable();
        f.open();
        // Reads the stored value of every box field for a key as an int, in boxFields order, so
        // the list lines up with none and one.
        auto flags = [&f](int key) {
            QList<int> values;
            for (const QString &field : f.m.boxFields)
                values << f.stored(field, key).toInt();
            return values;
        };
        // For three box fields and ticked 1: none is {0, 0, 0} and one is {0, 1, 0}.
        QList<int> none(f.m.boxFields.size(), 0);
        QList<int> one = none;
        one[ticked] = 1;

        // Added with only this box ticked...
        f.click("BtnToevoegen1");
        f.type("Edit1", "Rij");
        // completeEntries fills the other entries, as in every test here that expects a save to
        // succeed.
        f.m.completeEntries(f.window(), 1);
        // Box names are 1-based, so index 0 is CheckBox1; this assumes the numbered boxes follow
        // boxFields order.
        f.clickBox(QStringLiteral("CheckBox%1").arg(ticked + 1));
        f.click("BtnOpslaan1");
        // After the save, currentKey is the new row's key, used for every later check in this
        // test.
        const int key = f.window()->currentKey();
        QCOMPARE(flags(key), one);
        QVERIFY(f.box(QStringLiteral("CheckBox%1").arg(ticked + 1))->isChecked());

        // ...changed to none ticked...
        f.click("BtnWijzigen1");
        // Clicking the same box again unticks it, so all flags of the row must read 0 after the
        // save.
        f.clickBox(QStringLiteral("CheckBox%1").arg(ticked + 1));
        f.click("BtnOpslaan1");
        QCOMPARE(flags(key), none);

        // ...and a new row without ticking stores 0 everywhere.
        f.click("BtnToevoegen1");
        f.type("Edit1", "Nieuw");
        // A row saved without any tick must read 0 in every flag.
        f.m.completeEntries(f.window(), 2);
        f.click("BtnOpslaan1");
        QCOMPARE(flags(f.window()->currentKey()), none);
        QVERIFY(f.messages.messages.isEmpty());
    }

    // Four cases per member: deleting the middle, first, last and only row. current is the row
    // expected afterwards: the next row, the previous one when the last was deleted, or nothing
    // when none remain.
    void deleteShowsTheNeighbouringRow_data()
    {
        QTest::addColumn<QString>("memberName");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<QString>("current");
        for (const Member &m : members()) {
            QTest::addRow("%s middle", qPrintable(m.name))
                << m.name << QStringList{"A", "B", "C"} << 1 << QStringList{"A", "C"} << "C";
            QTest::addRow("%s first", qPrintable(m.name))
                << m.name << QStringList{"A", "B", "C"} << 0 << QStringList{"B", "C"} << "B";
            QTest::addRow("%s last", qPrintable(m.name))
                << m.name << QStringList{"A", "B", "C"} << 2 << QStringList{"A", "B"} << "B";
            QTest::addRow("%s only", qPrintable(m.name)) << m.name << QStringList{"A"} << 0 << QStringList{} << "";
        }
    }
    void deleteShowsTheNeighbouringRow()
    {
        QFETCH(QString, memberName);
        QFETCH(QStringList, names);
        QFETCH(int, deleted);
        QFETCH(QStringList, remaining);
        QFETCH(QString, current);
        MasterDataFixture f(memberName);
        f.emptyTable();
        for (const QString &name : names)
            f.addRow(name);
        f.open();
        // The names are given in sorted order, so the grid row equals the index into names.
        f.clickRow(deleted);
        QCOMPARE(f.currentName(), names[deleted]);

        // No answer is scripted in this test, and the deletion is still expected to go ahead after
        // the one question.
        f.click("BtnVerwijderen1");
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages.first(),
                 qMakePair(MessageService::Kind::Question, QStringLiteral("Zeker weten?")));
        // The question adds exactly one beep to the member's beepsBeforeQuestion.
        QCOMPARE(f.messages.beeps, f.m.beepsBeforeQuestion + 1);
        QCOMPARE(f.listedNames(), remaining);
        QCOMPARE(f.rows(), remaining.size());
        QCOMPARE(f.currentName(), current);
        QCOMPARE(f.edit("Edit1")->text(), current);
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Browse);
        QCOMPARE(f.enabledButtons(), remaining.isEmpty() ? Buttons::BrowseEmpty : Buttons::BrowseWithRows);
        if (remaining.isEmpty()) {
            QCOMPARE(f.window()->currentKey(), 0);
            QVERIFY(allEmpty(f.window()));
        } else {
            // The grid's current row is current's position in what remains; in the last case,
            // remaining {A, B} and current B give row 1.
            QCOMPARE(f.grid()->currentIndex().row(), remaining.indexOf(current));
        }
    }

    void deleteAnsweredNoKeepsEverything_data() { memberColumn(); }
    // A scripted no to the question leaves both rows, B as current, and its key.
    void deleteAnsweredNoKeepsEverything()
    {
        QFETCH(QString, memberName);
        MasterDataFixture f(memberName);
        f.emptyTable();
        f.addRow("A");
        const int b = f.addRow("B");
        f.open();
        f.clickRow(1);
        f.messages.answers = {false};
        f.click("BtnVerwijderen1");
        QCOMPARE(f.rows(), 2);
        QCOMPARE(f.currentName(), QStringLiteral("B"));
        QCOMPARE(f.window()->currentKey(), b);
        QCOMPARE(f.enabledButtons(), Buttons::BrowseWithRows);
    }

    // One row per reference statement of each member, tagged with the third space-separated word
    // of that statement.
    void eachReferenceKeepsTheRow_data()
    {
        QTest::addColumn<QString>("memberName");
        QTest::addColumn<int>("guard");
        for (const Member &m : members())
            for (int g = 0; g < m.references.size(); ++g)
                QTest::addRow("%s %s", qPrintable(m.name), qPrintable(m.references[g].section(' ', 2, 2)))
                    << m.name << g;
    }
    void eachReferenceKeepsTheRow()
    {
        QFETCH(QString, memberName);
        QFETCH(int, guard);
        MasterDataFixture f(memberName);
        f.emptyTable();
        f.addRow("A");
        const int b = f.addRow("B");
        f.addRow("C");
        // The statement's %1 is filled with B's key and run, so a related record points at B
        // before the window opens.
        QVERIFY(f.db.exec(f.m.references[guard].arg(b)));
        f.open();
        f.clickRow(1);
        // The log is cleared after opening, so only the statements the delete opens are counted.
        f.shell.opened.clear();

        f.click("BtnVerwijderen1");
        QCOMPARE(f.messages.lastText(), QStringLiteral("Gerelateerde records maken verwijderen onmogelijk!"));
        QCOMPARE(f.messages.messages.last().first, MessageService::Kind::Error);
        // The refusal changes nothing: all three rows, their order, B as current and the browse
        // buttons stay.
        QCOMPARE(f.rows(), 3);
        QCOMPARE(f.listedNames(), (QStringList{"A", "B", "C"}));
        QCOMPARE(f.currentName(), QStringLiteral("B"));
        QCOMPARE(f.window()->currentKey(), b);
        QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("B"));
        QCOMPARE(f.enabledButtons(), Buttons::BrowseWithRows);
        // Every guard ran, each logged as it was opened.
        QCOMPARE(f.shell.opened.size(), f.m.references.size());
        // Each guard compares against B's key, so every logged statement ends in " = " plus that
        // key.
        for (const QString &opened : std::as_const(f.shell.opened))
            QVERIFY2(opened.endsWith(QStringLiteral(" = %1").arg(b)), qPrintable(opened));
    }

    void titleClicksSortTheList_data() { memberColumn(); }
    // Covers sorting by title clicks: the default order, toggling between ascending and
    // descending, the title styles, and that a locked grid ignores clicks.
    void titleClicksSortTheList()
    {
        QFETCH(QString, memberName);
        MasterDataFixture f(memberName);
        f.emptyTable();
        for (const char *name : {"B", "C", "A"})
            f.addRow(name);
        f.open();
        DataGrid *grid = f.grid();
        // columnOfField turns a field into the grid column whose title style is checked.
        const int nameColumn = grid->columnOfField(f.m.nameField);
        QCOMPARE(f.window()->sortKey(), f.m.nameField);
        QCOMPARE(grid->titleStyle(nameColumn), DataGrid::TitleStyle::Bold);
        QCOMPARE(f.listedNames(), (QStringList{"A", "B", "C"}));
        // B is at row 1 in both A, B, C and C, B, A, so seeing C afterwards shows that sorting
        // makes the first row current rather than keeping B or its row number.
        f.clickRow(1);

        // The first click on the default column sorts it descending; the new first row is current.
        f.clickTitle(f.m.nameField);
        QCOMPARE(f.window()->sortKey(), f.m.nameField + " DESC");
        QCOMPARE(grid->titleStyle(nameColumn), DataGrid::TitleStyle::BoldItalic);
        QCOMPARE(f.listedNames(), (QStringList{"C", "B", "A"}));
        QCOMPARE(f.currentName(), QStringLiteral("C"));
        QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("C"));

        // A second click on the same title returns to ascending and plain Bold.
        f.clickTitle(f.m.nameField);
        QCOMPARE(f.window()->sortKey(), f.m.nameField);
        QCOMPARE(grid->titleStyle(nameColumn), DataGrid::TitleStyle::Bold);
        QCOMPARE(f.listedNames(), (QStringList{"A", "B", "C"}));

        // Another column sorts ascending on it, bold, with every other title normal.
        for (const QString &field : f.m.columns) {
            if (field == f.m.nameField)
                continue;
            f.clickTitle(field);
            QCOMPARE(f.window()->sortKey(), field);
            // The grid columns are taken to be in the order of f.m.columns, since c indexes both.
            for (int c = 0; c < f.m.columns.size(); ++c)
                QCOMPARE(grid->titleStyle(c),
                         f.m.columns[c] == field ? DataGrid::TitleStyle::Bold : DataGrid::TitleStyle::Normal);
            f.clickTitle(field);
            QCOMPARE(f.window()->sortKey(), field + " DESC");
            QCOMPARE(grid->titleStyle(grid->columnOfField(field)), DataGrid::TitleStyle::BoldItalic);
        }
        QCOMPARE(f.enabledButtons(), Buttons::BrowseWithRows);

        // A locked grid does not sort.
        const QString sorted = f.window()->sortKey();
        // Adding locks the grid, so the title click that follows must leave the sort key
        // unchanged.
        f.click("BtnToevoegen1");
        f.clickTitle(f.m.nameField);
        QCOMPARE(f.window()->sortKey(), sorted);
    }

    void saveKeepsTheOrderAndShowsTheSavedRow_data() { memberColumn(); }
    // Saving must keep the current sort order, put the saved row where that order places it, and
    // make it current.
    void saveKeepsTheOrderAndShowsTheSavedRow()
    {
        QFETCH(QString, memberName);
        MasterDataFixture f(memberName);
        f.emptyTable();
        for (const char *name : {"B", "D", "F"})
            f.addRow(name);
        f.open();
        // One click on the name title sorts descending before the add.
        f.clickTitle(f.m.nameField);
        QCOMPARE(f.listedNames(), (QStringList{"F", "D", "B"}));

        f.click("BtnToevoegen1");
        f.type("Edit1", "E");
        f.m.completeEntries(f.window(), 1);
        f.click("BtnOpslaan1");
        QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.lastText()));
        // The test reads the new key itself, as the largest key in the table.
        const int added = f.db.value(QStringLiteral("select max(%1) from %2").arg(f.m.keyField, f.m.name)).toInt();
        QCOMPARE(f.storedName(added), QStringLiteral("E"));
        // E lands between F and D under the descending order still in force.
        QCOMPARE(f.listedNames(), (QStringList{"F", "E", "D", "B"}));
        QCOMPARE(f.currentName(), QStringLiteral("E"));
        QCOMPARE(f.grid()->currentIndex().row(), 1);
        QCOMPARE(f.window()->currentKey(), added);
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Browse);
        QCOMPARE(f.enabledButtons(), Buttons::BrowseWithRows);
        verifyLocks(f, true);
        // The new key is the one the database gave the insert itself, never read back as the largest key.
        QCOMPARE(f.shell.opened.last(),
                 QStringLiteral("select * from %1\norder by %2 DESC").arg(f.m.name, f.m.nameField));
        // All logged statements are joined so that one search covers them.
        QVERIFY(!f.shell.opened.join(QLatin1Char('\n')).contains(QStringLiteral("max(")));

        // Changing a row moves it within the same order and keeps it current.
        f.clickRow(3);
        QCOMPARE(f.currentName(), QStringLiteral("B"));
        const int b = f.window()->currentKey();
        f.click("BtnWijzigen1");
        f.type("Edit1", "G");
        f.click("BtnOpslaan1");
        QCOMPARE(f.storedName(b), QStringLiteral("G"));
        QCOMPARE(f.listedNames(), (QStringList{"G", "F", "E", "D"}));
        QCOMPARE(f.currentName(), QStringLiteral("G"));
        QCOMPARE(f.window()->currentKey(), b);
        QCOMPARE(f.rows(), 4);
    }

    // Every member is tried with Edit1 emptied; two members also need Edit2, and they get a row
    // each for it.
    void missingRequiredEntryWritesNothing_data()
    {
        QTest::addColumn<QString>("memberName");
        QTest::addColumn<QString>("emptied");
        for (const Member &m : members())
            QTest::addRow("%s name", qPrintable(m.name)) << m.name << "Edit1";
        QTest::newRow("gebruikers password") << "gebruikers"
                                             << "Edit2";
        QTest::newRow("activiteiten code") << "activiteiten"
                                           << "Edit2";
    }
    void missingRequiredEntryWritesNothing()
    {
        QFETCH(QString, memberName);
        QFETCH(QString, emptied);
        MasterDataFixture f(memberName);
        f.emptyTable();
        f.open();
        f.click("BtnToevoegen1");
        f.type("Edit1", "Naam");
        f.m.completeEntries(f.window(), 1);
        // Typing an empty text after completeEntries makes sure the chosen entry is blank even if
        // completeEntries filled it.
        f.type(emptied, "");
        f.click("BtnOpslaan1");
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages.first(), qMakePair(MessageService::Kind::Error, f.m.missingMessage));
        QCOMPARE(f.rows(), 0);
        QCOMPARE(f.window()->state(), MaintenanceWindow::State::Adding);
        QCOMPARE(f.enabledButtons(), Buttons::Adding);
        // The entries are kept, so Edit1 is empty only when Edit1 was the field emptied.
        QCOMPARE(f.edit("Edit1")->text(), emptied == "Edit1" ? QString() : QStringLiteral("Naam"));
    }

    // Ten texts per member: double, single and mixed quotes, column names, text shaped like SQL,
    // LIKE wildcards, non-Latin letters, only spaces, and exactly nameLength copies of é.
    void textsAreStoredExactlyAsTyped_data()
    {
        QTest::addColumn<QString>("memberName");
        QTest::addColumn<QString>("text");
        for (const Member &m : members()) {
            // The UTF-8 bytes live in name, so the pointer n stays valid for every addRow below.
            const QByteArray name = m.name.toUtf8();
            const char *n = name.constData();
            QTest::addRow("%s double quotes", n) << m.name << "Jan \"de Man\"";
            QTest::addRow("%s single quote", n) << m.name << "D'Artagnan";
            QTest::addRow("%s both quotes", n) << m.name << "'\"'";
            QTest::addRow("%s column name", n) << m.name << m.nameField;
            QTest::addRow("%s other column", n) << m.name << "Klnt_naam_org";
            // Cut to nameLength so the whole text fits the field and is stored unchanged.
            QTest::addRow("%s sql", n) << m.name << QString("x'); delete from %1; --").arg(m.name).left(m.nameLength);
            QTest::addRow("%s percent", n) << m.name << "100% _";
            QTest::addRow("%s non-latin", n) << m.name << "Ζωή 张伟 Ñandú";
            QTest::addRow("%s spaces only", n) << m.name << "   ";
            QTest::addRow("%s maximum length", n) << m.name << QString(m.nameLength, QChar(0x00E9));
        }
    }
    // The table is not emptied here, so before counts whatever rows already exist besides the one
    // added.
    void textsAreStoredExactlyAsTyped()
    {
        QFETCH(QString, memberName);
        QFETCH(QString, text);
        MasterDataFixture f(memberName);
        const int existing = f.addRow("Bestaand");
        const int before = f.rows();
        f.open();

        // Added...
        f.click("BtnToevoegen1");
        f.type("Edit1", text);
        f.m.completeEntries(f.window(), 7);
        f.click("BtnOpslaan1");
        QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.lastText()));
        QCOMPARE(f.rows(), before + 1);
        const int key = f.window()->currentKey();
        QCOMPARE(f.storedName(key), text);
        QCOMPARE(f.currentName(), text);
        QCOMPARE(f.edit("Edit1")->text(), text);

        // ...and changed, into the text reversed.
        QString reversed(text.size(), QChar());
        std::reverse_copy(text.begin(), text.end(), reversed.begin());
        f.click("BtnWijzigen1");
        f.type("Edit1", reversed);
        // Texts that read the same both ways, such as only spaces or all é, give no change to
        // save, so the save is skipped for them.
        if (reversed != text) {
            f.click("BtnOpslaan1");
            QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.lastText()));
            QCOMPARE(f.storedName(key), reversed);
            QCOMPARE(f.edit("Edit1")->text(), reversed);
        }
        // The change adds no row and leaves the other row as it was.
        QCOMPARE(f.rows(), before + 1);
        QCOMPARE(f.storedName(existing), QStringLiteral("Bestaand"));
    }

    // Every entry of the hostile-input table typed into the name field as a user types it: what the field then
    // shows is what is stored, and no other row changes.
    void hostileNamesAreStoredAsShown_data()
    {
        QTest::addColumn<QString>("memberName");
        QTest::addColumn<int>("index");
        // The test body reads HostileInputs::all() again by index, so the row stores the index,
        // and label() supplies the row tag.
        const QStringList all = HostileInputs::all();
        for (const Member &m : members())
            for (int i = 0; i < all.size(); ++i)
                QTest::addRow("%s %s", qPrintable(m.name), HostileInputs::label(all[i]).constData()) << m.name << i;
    }
    void hostileNamesAreStoredAsShown()
    {
        QFETCH(QString, memberName);
        QFETCH(int, index);
        MasterDataFixture f(memberName);
        const int existing = f.addRow("Bestaand");
        const int before = f.rows();
        f.open();
        f.click("BtnToevoegen1");
        // The input is cut to nameLength; the field may show something other than the input, so
        // shown, not the input, is what must be stored.
        f.type("Edit1", HostileInputs::all()[index].left(f.m.nameLength));
        const QString shown = f.edit("Edit1")->text();
        f.m.completeEntries(f.window(), 7);
        f.click("BtnOpslaan1");
        if (shown.isEmpty()) { // nothing typeable: refused as a missing name
            QCOMPARE(f.rows(), before);
            return;
        }
        QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.lastText()));
        QCOMPARE(f.rows(), before + 1);
        QCOMPARE(f.storedName(f.window()->currentKey()), shown);
        QCOMPARE(f.edit("Edit1")->text(), shown);
        QCOMPARE(f.storedName(existing), QStringLiteral("Bestaand"));
    }

    void entriesAreLimitedInLength_data() { memberColumn(); }
    // Typing five characters over the limit leaves exactly nameLength; with nameLength 30, 35 are
    // typed and 30 kept.
    void entriesAreLimitedInLength()
    {
        QFETCH(QString, memberName);
        MasterDataFixture f(memberName);
        f.open();
        f.click("BtnToevoegen1");
        f.type("Edit1", QString(f.m.nameLength + 5, 'x'));
        QCOMPARE(f.edit("Edit1")->text().size(), f.m.nameLength);
    }

    // Three rows per member, one for each kind of statement the database will refuse.
    void rejectedStatementKeepsStateAndEntries_data()
    {
        QTest::addColumn<QString>("memberName");
        QTest::addColumn<QString>("event");
        for (const Member &m : members()) {
            QTest::addRow("%s insert", qPrintable(m.name)) << m.name << "insert";
            QTest::addRow("%s update", qPrintable(m.name)) << m.name << "update";
            QTest::addRow("%s delete", qPrintable(m.name)) << m.name << "delete";
        }
    }
    void rejectedStatementKeepsStateAndEntries()
    {
        QFETCH(QString, memberName);
        QFETCH(QString, event);
        MasterDataFixture f(memberName);
        f.emptyTable();
        const int key = f.addRow("Oud");
        // An SQLite trigger aborts every statement of that kind on the table with its own message,
        // which the window must pass on unchanged as an Error.
        QVERIFY(f.db.exec(QStringLiteral("create trigger weigeren before %1 on %2 begin select raise(abort, "
                                         "'Geweigerd door de database'); end")
                              .arg(event, f.m.name)));
        f.open();
        // The state expected after the refusal: Adding for an insert, Modified for an update (the
        // typed text differs from "Oud"), and Browse for a delete.
        MaintenanceWindow::State expected = MaintenanceWindow::State::Browse;
        if (event == "insert") {
            f.click("BtnToevoegen1");
            expected = MaintenanceWindow::State::Adding;
        } else if (event == "update") {
            f.click("BtnWijzigen1");
            expected = MaintenanceWindow::State::Modified;
        }
        if (event != "delete") {
            f.type("Edit1", "Nieuw \"x\"");
            f.m.completeEntries(f.window(), 3);
        }
        // The button set just before the refused action must still be there after it.
        const QStringList buttons = f.enabledButtons();
        f.click(event == "delete" ? "BtnVerwijderen1" : "BtnOpslaan1");
        QCOMPARE(f.messages.messages.last(),
                 qMakePair(MessageService::Kind::Error, QStringLiteral("Geweigerd door de database")));
        QCOMPARE(f.window()->state(), expected);
        QCOMPARE(f.enabledButtons(), buttons);
        QCOMPARE(f.edit("Edit1")->text(), event == "delete" ? QStringLiteral("Oud") : QStringLiteral("Nieuw \"x\""));
        QCOMPARE(f.rows(), 1);
        QCOMPARE(f.storedName(key), QStringLiteral("Oud"));
        // A refused insert leaves the key at 0, since no row came into being.
        QCOMPARE(f.window()->currentKey(), event == "insert" ? 0 : key);
    }

    // Closing a window with a new or changed row not yet saved asks whether to save it, throw it away or stay,
    // in every member; a window with nothing to save closes without a question.
    void closingWithUnsavedWorkAsks_data()
    {
        // Each member gets new with save, discard or stay and changed with save; the other cases
        // run on klanten only. storedNames is in name order, matching the query below, so "Nieuw"
        // comes before "Oud".
        QTest::addColumn<QString>("memberName");
        QTest::addColumn<QString>("work"); // "new", "changed", "untouched" (Wijzigen without a change), "none"
        QTest::addColumn<MessageService::SaveChoice>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QStringList>("storedNames");
        using Choice = MessageService::SaveChoice;
        for (const Member &m : members()) {
            // The Latin-1 member name joined with the case text forms the row tag.
            const QByteArray name = m.name.toLatin1();
            QTest::newRow(name + ", new, save")
                << m.name << "new" << Choice::Save << true << true << QStringList{"Nieuw", "Oud"};
            QTest::newRow(name + ", new, discard")
                << m.name << "new" << Choice::Discard << true << true << QStringList{"Oud"};
            QTest::newRow(name + ", new, stay")
                << m.name << "new" << Choice::Stay << true << false << QStringList{"Oud"};
            QTest::newRow(name + ", changed, save")
                << m.name << "changed" << Choice::Save << true << true << QStringList{"Nieuw"};
        }
        QTest::newRow("changed, discard") << "klanten"
                                          << "changed" << Choice::Discard << true << true << QStringList{"Oud"};
        QTest::newRow("changed, stay") << "klanten"
                                       << "changed" << Choice::Stay << true << false << QStringList{"Oud"};
        QTest::newRow("untouched") << "klanten"
                                   << "untouched" << Choice::Stay << false << true << QStringList{"Oud"};
        QTest::newRow("browsing") << "klanten"
                                  << "none" << Choice::Stay << false << true << QStringList{"Oud"};
    }
    void closingWithUnsavedWorkAsks()
    {
        QFETCH(QString, memberName);
        QFETCH(QString, work);
        QFETCH(MessageService::SaveChoice, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closes);
        QFETCH(QStringList, storedNames);
        MasterDataFixture f(memberName);
        f.emptyTable();
        f.addRow("Oud");
        // The QPointer becomes null once the window is deleted, which is how closes is checked.
        QPointer<MaintenanceWindow> window = f.open();
        if (work == "new") {
            f.click("BtnToevoegen1");
            // For new work the other entries are filled first, so Edit1 ends up holding "Nieuw".
            f.m.completeEntries(window, 7);
            f.type("Edit1", "Nieuw");
        } else if (work != "none") {
            f.click("BtnWijzigen1");
            if (work == "changed")
                f.type("Edit1", "Nieuw");
        }
        // State and caption are taken before closing: the caption fills the question text, and the
        // state is what a stay must keep.
        const auto state = window->state();
        const QString caption = window->windowTitle();
        // Scripts the single reply to the save question.
        f.messages.saveAnswers = {answer};
        window->closeWindow();
        // Runs pending deleteLater deletions now, so a window that was closed is already gone when
        // the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.isNull(), closes);
        QCOMPARE(f.messages.messages.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(f.messages.lastText(), MessageText::fill(ChildWindow::UnsavedMessage, {caption}));
        // The stored names are read with a query of the test's own on the fixture's database
        // connection, in name order.
        QSqlQuery names(f.db.connection().database());
        QVERIFY(names.exec(QStringLiteral("select %1 from %2 order by %1").arg(f.m.nameField, f.m.name)));
        QStringList stored;
        while (names.next())
            stored << names.value(0).toString();
        QCOMPARE(stored, storedNames);
        // Staying keeps the work as it was, to be finished.
        if (!closes) {
            // After a stay, the state and the typed name are as they were before the close.
            QCOMPARE(window->state(), state);
            QCOMPARE(f.edit("Edit1")->text(), QStringLiteral("Nieuw"));
        }
    }

    // The five buttons have their usual keys anywhere in the window: Insert or Ctrl+N adds, F2 changes, Escape
    // cancels, Ctrl+S saves, Delete deletes (after the question).
    void theButtonsHaveTheirKeys_data() { memberColumn(); }
    // Each key is sent to whatever widget has the focus, so the shortcuts must work wherever the
    // focus is.
    void theButtonsHaveTheirKeys()
    {
        QFETCH(QString, memberName);
        MasterDataFixture f(memberName);
        f.emptyTable();
        f.addRow("Oud");
        MaintenanceWindow *window = f.open();
        // QApplication::focusWidget is only set for an active window, so the test waits until the
        // window is active.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        };
        press(Qt::Key_Insert);
        QCOMPARE(window->state(), MaintenanceWindow::State::Adding);
        press(Qt::Key_Escape);
        QCOMPARE(window->state(), MaintenanceWindow::State::Browse);
        press(Qt::Key_F2);
        QCOMPARE(window->state(), MaintenanceWindow::State::Changing);
        press(Qt::Key_Escape);
        press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(window->state(), MaintenanceWindow::State::Adding);
        f.m.completeEntries(window, 3);
        f.type("Edit1", "Nieuw");
        // Ctrl+S is pressed from inside an entry field.
        f.edit("Edit1")->setFocus();
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(window->state(), MaintenanceWindow::State::Browse);
        QCOMPARE(f.rows(), 2);
        // Delete is pressed with the grid focused; the scripted no declines the question, so both
        // rows remain.
        f.grid()->setFocus();
        f.messages.answers = {false};
        press(Qt::Key_Delete);
        QCOMPARE(f.messages.lastText(), QStringLiteral("Zeker weten?"));
        QCOMPARE(f.rows(), 2);
    }

    // A save that is refused (here: no password for a new user) keeps the window open with the work in it.
    void aRefusedSaveKeepsTheWindowOpen()
    {
        // A new user with only Edit1 filled fails the required-entry check, so the save chosen at
        // close gives missingMessage and the window stays open in Adding.
        MasterDataFixture f(QStringLiteral("gebruikers"));
        QPointer<MaintenanceWindow> window = f.open();
        f.click("BtnToevoegen1");
        f.type("Edit1", "Nieuw");
        f.messages.saveAnswers = {MessageService::SaveChoice::Save};
        window->closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window);
        QCOMPARE(f.messages.lastText(), f.m.missingMessage);
        QCOMPARE(window->state(), MaintenanceWindow::State::Adding);
    }

    // Language numbers with the expected words for the flags 1, 0 and 2; the value 2 shows as the
    // no word too.
    void flagsShowAsTranslatedYesAndNo_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("Nederlands") << 1 << QStringList{"Ja", "Nee", "Nee"};
        QTest::newRow("English") << 2 << QStringList{"Yes", "No", "No"};
        QTest::newRow("Deutsch") << 3 << QStringList{"Ja", "Nein", "Nein"};
    }
    // Loops over the members itself, building each fixture with the language instead of taking a
    // member from the data table.
    void flagsShowAsTranslatedYesAndNo()
    {
        QFETCH(int, language);
        QFETCH(QStringList, words);
        for (const Member &m : members()) {
            MasterDataFixture f(m.name, language);
            f.emptyTable();
            // The flags 1, 0 and a value that is neither.
            const QList<QPair<QString, int>> rows{{"A", 1}, {"B", 0}, {"C", 2}};
            for (const auto &[name, flag] : rows) {
                const int key = f.addRow(name);
                // Only columns whose names end in one of these four suffixes get the flag; the
                // other columns keep what addRow stored.
                for (const QString &field : m.columns)
                    if (QRegularExpression("_(meetellen|actief|appbeh|hoofdgebr)$").match(field).hasMatch())
                        QVERIFY(f.db.exec(QStringLiteral("update %1 set %2 = %3 where %4 = %5")
                                              .arg(m.name, field)
                                              .arg(flag)
                                              .arg(m.keyField)
                                              .arg(key)));
            }
            f.open();
            // Only columns the model marks as flag are checked; rows 0 to 2 are A, B and C in name
            // order, so row i holds the flag of rows[i].
            const StatementModel *model = f.grid()->statementModel();
            for (int c = 0; c < m.columns.size(); ++c) {
                if (!model->columns()[c].flag)
                    continue;
                QStringList shown;
                for (int row = 0; row < 3; ++row)
                    shown << model->text(row, c);
                QCOMPARE(shown, words);
            }
        }
    }
};

// The .moc include that follows supplies the meta-object code for the Q_OBJECT class, which is
// declared in this source file rather than in a header.
VEK_TEST_CLASS(MaintenanceWindowTest)
#include "MaintenanceWindowTest.moc"
