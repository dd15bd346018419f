/*
 * Runs each link-window scenario on all three windows through the Member table, with each data row
 * carrying a member index. Every test builds a Fixture that owns a fresh TestDatabase, a
 * FakeMessageService and a WindowTestShell on that database, and seeds rows with plain SQL. It
 * then opens the window and works it through LinkWindowDriver. Results are checked in the link
 * table, in both lists, in the button states, in Query_log, in the shell's status texts and in the
 * captured messages. Triggers created in the test database stand in for refusals and silent skips,
 * so that error handling can be exercised.
 */
#include "DataGrid.h"
#include "FakeMessageService.h"
#include "LinkStatements.h"
#include "LinkWindowDriver.h"
#include "Screenshots.h"
#include "TFormGebruikersKlanten.h"
#include "TFormKlantenProjecten.h"
#include "TFormProjectenActiviteiten.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "WindowTestShell.h"

#include <QComboBox>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// One of the three link windows with the tables it works on, so that one test runs on all three.
struct Member
{
    // Used as the data row tag, and as the prefix of tags built with addRow.
    const char *name;
    // Builds the window on the shell; Fixture::open hands the result to a unique_ptr that owns it.
    std::function<LinkWindow *(Shell &)> create;
    QString ownerTable, ownerKey, addOwner; // addOwner takes the name as %1
    // addItem also takes the name as %1; the project and activity inserts fill Proj_actief and
    // Act_code as well.
    QString itemTable, itemKey, itemName, addItem;
    QString linkTable, linkOwner, linkItem;
    // The status texts differ per window; tests compare them with the first status the shell
    // records after a link or unlink.
    QString linkingStatus, unlinkingStatus;
    // For projects, clearing Proj_actief is enough to empty the owner list, because that window's
    // owner statement selects only active projects.
    QString removeAllOwners;
};

const QList<Member> &members()
{
    // Built once, on the first call. A member's index is its position here, so Fixture(1) is
    // customers and projects and Fixture(2) is projects and activities.
    static const QList<Member> list{
        {"users and customers", [](Shell &shell) { return new TFormGebruikersKlanten(shell); }, "gebruikers",
         "Gebr_seqnr", "insert into gebruikers (Gebr_naam) values ('%1')", "klanten", "Klnt_seqnr", "Klnt_naam_org",
         "insert into klanten (Klnt_naam_org) values ('%1')", "gebruikers_klanten", "GebrKlnt_fk_gebruiker",
         "GebrKlnt_fk_klant", "item(s) koppelen...", "item(s) ontkoppelen...", "delete from gebruikers"},
        {"customers and projects", [](Shell &shell) { return new TFormKlantenProjecten(shell); }, "klanten",
         "Klnt_seqnr", "insert into klanten (Klnt_naam_org) values ('%1')", "projecten", "Proj_seqnr", "Proj_naam",
         "insert into projecten (Proj_naam, Proj_actief) values ('%1', 1)", "klanten_projecten", "KlntProj_fk_klant",
         "KlntProj_fk_project", "item koppelen...", "item ontkoppelen...", "delete from klanten"},
        {"projects and activities", [](Shell &shell) { return new TFormProjectenActiviteiten(shell); }, "projecten",
         "Proj_seqnr", "insert into projecten (Proj_naam, Proj_actief) values ('%1', 1)", "activiteiten", "Act_seqnr",
         "Act_omschrijving", "insert into activiteiten (Act_omschrijving, Act_code) values ('%1', 'X')",
         "projecten_activiteiten", "ProjAct_fk_project", "ProjAct_fk_activiteit", "item(s) koppelen...",
         "item(s) ontkoppelen...", "update projecten set Proj_actief = 0"},
    };
    return list;
}

void addMemberRows()
{
    // Adds one data row per member, named after it and carrying its index.
    QTest::addColumn<int>("member");
    for (int i = 0; i < members().size(); ++i)
        QTest::newRow(members()[i].name) << i;
}

// A link window on a fresh test database, with helpers to fill its tables.
struct Fixture
{
    // m refers into the static list, which lives until the program ends.
    explicit Fixture(int member) : m(members().at(member)) {}

    const Member &m;
    // Members are constructed in declaration order, so db exists before the shell is built on it.
    // window is declared last, so it is destroyed first, before the shell and database it uses.
    TestDatabase db;
    FakeMessageService messages;
    WindowTestShell shell{db};
    std::unique_ptr<LinkWindow> window;

    qint64 addOwner(const QString &name)
    {
        // qFatal ends the whole test run, not just this test.
        if (!db.exec(m.addOwner.arg(name)))
            qFatal("cannot add an owner");
        // The new key is taken as max(key), which holds only while each insert gets a key larger
        // than all before it.
        return db.value(QStringLiteral("select max(%1) from %2").arg(m.ownerKey, m.ownerTable)).toLongLong();
    }
    qint64 addItem(const QString &name)
    {
        if (!db.exec(m.addItem.arg(name)))
            qFatal("cannot add an item");
        return db.value(QStringLiteral("select max(%1) from %2").arg(m.itemKey, m.itemTable)).toLongLong();
    }
    void link(qint64 owner, qint64 item)
    {
        db.exec(QStringLiteral("insert into %1 (%2, %3) values (%4, %5)")
                    .arg(m.linkTable, m.linkOwner, m.linkItem)
                    .arg(owner)
                    .arg(item));
    }
    // Makes the link table one of an older file, which could hold a pair twice.
    void allowDuplicatePairs()
    {
        // Finds the link table's index whose SQL contains "unique"; SQLite's like ignores ASCII
        // case, so UNIQUE matches. arg replaces only %1, leaving the %unique% pattern intact.
        const QString index = db.value(QStringLiteral("select name from sqlite_master where type = 'index' and "
                                                      "tbl_name = '%1' and sql like '%unique%'")
                                           .arg(m.linkTable))
                                  .toString();
        // Without a unique index to drop, the test cannot set up duplicate pairs, so the run
        // stops.
        if (index.isEmpty() || !db.exec(QStringLiteral("drop index ") + index))
            qFatal("the link table has no unique index to drop");
    }
    // The names of the items linked to `owner`, in the order the link rows were written.
    QStringList linkedNames(qint64 owner)
    {
        QStringList names;
        // Counts the owner's link rows first and then reads one name per offset, ordered by the
        // link row's rowid. A pair stored twice therefore yields its name twice, for example
        // {"Aspen", "Aspen"}.
        const int count =
            db.value(QStringLiteral("select count(*) from %1 where %2 = %3").arg(m.linkTable, m.linkOwner).arg(owner))
                .toInt();
        for (int i = 0; i < count; ++i)
            names << db.value(QStringLiteral("select i.%1 from %2 l join %3 i on i.%4 = l.%5 where l.%6 = %7 "
                                             "order by l.rowid limit 1 offset %8")
                                  .arg(m.itemName, m.linkTable, m.itemTable, m.itemKey, m.linkItem, m.linkOwner)
                                  .arg(owner)
                                  .arg(i))
                         .toString();
        return names;
    }
    // Each row in Query_log is one statement the window ran, stored in the form logText builds.
    int logged() { return db.count(QStringLiteral("Query_log")); }
    QString lastLogged()
    {
        return db.value(QStringLiteral("select QryLog_sql from Query_log order by rowid desc limit 1")).toString();
    }

    LinkWindowDriver open()
    {
        // m.create runs before reset deletes any previous window, so opening again replaces the
        // window the driver was built on.
        window.reset(m.create(shell));
        window->show();
        // A window that is not exposed only logs a warning; the test goes on and its checks
        // decide.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the link window was not shown");
        return LinkWindowDriver(window.get());
    }
    QStringList left(const LinkWindowDriver &ui) const { return LinkWindowDriver::column(ui.notLinked(), m.itemName); }
    QStringList right(const LinkWindowDriver &ui) const { return LinkWindowDriver::column(ui.linked(), m.itemName); }
};

// Builds Query_log's form of a statement: every line followed by CRLF, so {"a", "b"} becomes
// "a\r\nb\r\n".
QString logText(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

class LinkWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void ownerWithoutLinksAndOwnerLinkedToEverything_data() { addMemberRows(); }
    void ownerWithoutLinksAndOwnerLinkedToEverything()
    {
        QFETCH(int, member);
        Fixture f(member);
        // Alpha sorts first, so it is the owner shown on opening, with no links; Beta has all
        // three items.
        const qint64 alpha = f.addOwner("Alpha");
        const qint64 beta = f.addOwner("Beta");
        for (const char *name : {"Cedar", "Aspen", "Birch"})
            f.link(beta, f.addItem(name));

        LinkWindowDriver ui = f.open();
        QCOMPARE(ui.owners()->itemText(0), QStringLiteral("Alpha"));
        QCOMPARE(ui.owners()->currentIndex(), 0);
        // Items are seeded as Cedar, Aspen, Birch, so this order shows the list sorts on the item
        // name, not the insertion order.
        QCOMPARE(f.left(ui), (QStringList{"Aspen", "Birch", "Cedar"}));
        QCOMPARE(f.right(ui), QStringList());
        // "1100": link and link-all are enabled, while both unlink buttons are disabled because
        // the right list is empty.
        QCOMPARE(ui.enabledButtons(), QStringLiteral("1100"));
        QCOMPARE(ui.notLinked()->statement().recNo(), 0);
        // The owner list and both lists were each logged once, with their exact text.
        const LinkStatements statements(f.window->description());
        const QString sortKey = f.window->description().defaultSortField;
        // Three statements: the owner list, then not-linked, then linked. The last row is
        // therefore the linked statement, and offset 1 is the not-linked statement, both for
        // Alpha's key.
        QCOMPARE(f.logged(), 3);
        QCOMPARE(f.lastLogged(), logText(statements.linked(alpha, sortKey)));
        QCOMPARE(f.db.value("select QryLog_sql from Query_log order by rowid limit 1 offset 1").toString(),
                 logText(statements.notLinked(alpha, sortKey)));

        ui.chooseOwner("Beta");
        QCOMPARE(f.left(ui), QStringList());
        QCOMPARE(f.right(ui), (QStringList{"Aspen", "Birch", "Cedar"}));
        QCOMPARE(ui.enabledButtons(), QStringLiteral("0011"));
        // Nothing to link: neither a double-click handler nor the link-all handler writes anything.
        f.window->DBGrid1DblClick();
        f.window->SpeedButton2Click();
        QCOMPARE(f.linkedNames(beta).size(), 3);
        QVERIFY(f.messages.messages.isEmpty());
    }

    void linkingAndUnlinkingOneItem_data() { addMemberRows(); }
    void linkingAndUnlinkingOneItem()
    {
        QFETCH(int, member);
        Fixture f(member);
        const qint64 owner = f.addOwner("Alpha");
        for (const char *name : {"Aspen", "Birch", "Cedar"})
            f.addItem(name);
        LinkWindowDriver ui = f.open();

        // The arrow links the row the user clicked.
        ui.clickRow(ui.notLinked(), 1);
        f.shell.statuses.clear();
        ui.press(1);
        QCOMPARE(f.linkedNames(owner), QStringList{"Birch"});
        QCOMPARE(f.left(ui), (QStringList{"Aspen", "Cedar"}));
        QCOMPARE(f.right(ui), QStringList{"Birch"});
        QCOMPARE(ui.notLinked()->currentIndex().row(), 0);
        QCOMPARE(ui.linked()->currentIndex().row(), 0);
        // Both lists now have rows, so all four buttons are enabled.
        QCOMPARE(ui.enabledButtons(), QStringLiteral("1111"));
        QCOMPARE(f.shell.statuses.value(0), f.m.linkingStatus);
        // The status is cleared after the link, so the last recorded status is empty.
        QCOMPARE(f.shell.statuses.last(), QString());

        // A double-click links the row double-clicked.
        ui.doubleClickRow(ui.notLinked(), 1);
        QCOMPARE(f.linkedNames(owner), (QStringList{"Birch", "Cedar"}));
        QCOMPARE(f.left(ui), QStringList{"Aspen"});

        // The right list is now Birch, Cedar; row 1 is Cedar, which button 3 unlinks.
        ui.clickRow(ui.linked(), 1);
        f.shell.statuses.clear();
        ui.press(3);
        QCOMPARE(f.linkedNames(owner), QStringList{"Birch"});
        QCOMPARE(f.left(ui), (QStringList{"Aspen", "Cedar"}));
        QCOMPARE(f.shell.statuses.value(0), f.m.unlinkingStatus);
        QCOMPARE(f.shell.statuses.last(), QString());

        // Row 0 of the right list is Birch, its only remaining row.
        ui.doubleClickRow(ui.linked(), 0);
        QCOMPARE(f.linkedNames(owner), QStringList());
        QCOMPARE(ui.enabledButtons(), QStringLiteral("1100"));
        QVERIFY(f.messages.messages.isEmpty());
    }

    void doubleClickBelowTheRowsActsOnTheCurrentRow_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<bool>("linkedList");
        // Two rows per member, six in all: one acting on the not-linked list and one on the linked
        // list.
        for (int i = 0; i < members().size(); ++i) {
            QTest::addRow("%s, not linked", members()[i].name) << i << false;
            QTest::addRow("%s, linked", members()[i].name) << i << true;
        }
    }
    void doubleClickBelowTheRowsActsOnTheCurrentRow()
    {
        QFETCH(int, member);
        QFETCH(bool, linkedList);
        Fixture f(member);
        const qint64 owner = f.addOwner("Alpha");
        for (const char *name : {"Aspen", "Birch", "Cedar"}) {
            const qint64 item = f.addItem(name);
            if (linkedList)
                f.link(owner, item);
        }
        LinkWindowDriver ui = f.open();
        DataGrid *list = linkedList ? ui.linked() : ui.notLinked();
        // Makes Birch, row 1, current; the double-click below the rows must then act on Birch,
        // linking it from the left list or unlinking it from the right.
        ui.clickRow(list, 1);

        ui.doubleClickBelowRows(list);
        QCOMPARE(f.linkedNames(owner), linkedList ? (QStringList{"Aspen", "Cedar"}) : QStringList{"Birch"});
        QCOMPARE(LinkWindowDriver::column(list, f.m.itemName), (QStringList{"Aspen", "Cedar"}));
        QVERIFY(f.messages.messages.isEmpty());
    }

    void linkAllAndUnlinkAll_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<int>("n");
        for (int i = 0; i < members().size(); ++i)
            for (int n : {1, 5})
                QTest::addRow("%s, %d items", members()[i].name, n) << i << n;
    }
    void linkAllAndUnlinkAll()
    {
        QFETCH(int, member);
        QFETCH(int, n);
        Fixture f(member);
        const qint64 owner = f.addOwner("Alpha");
        const qint64 other = f.addOwner("Beta");
        QStringList names;
        for (int i = 0; i < n; ++i) {
            // 'A' + i gives Item A to Item E for n = 5.
            names << QStringLiteral("Item %1").arg(QChar('A' + i));
            const qint64 item = f.addItem(names.last());
            // Every item is linked to the other owner, so all of them start in Alpha's left list,
            // and there are links the unlink must not touch.
            f.link(other, item);
        }
        QVERIFY(f.db.exec("create table removed (item integer)"));
        // The trigger writes the item key of each deleted link row to removed, in deletion order.
        QVERIFY(f.db.exec(QStringLiteral("create trigger note_removal after delete on %1 begin "
                                         "insert into removed values (old.%2); end")
                              .arg(f.m.linkTable, f.m.linkItem)));
        LinkWindowDriver ui = f.open();

        // Sorted descending by a title click, link all follows that order: one insert per item, each followed
        // by a re-reading of both lists.
        ui.clickTitle(ui.notLinked(), f.window->description().defaultSortField);
        std::reverse(names.begin(), names.end());
        QCOMPARE(f.left(ui), names);
        const int loggedBefore = f.logged();
        ui.press(2);
        QCOMPARE(f.linkedNames(owner), names);
        // With n = 5, link all adds ten rows to Query_log.
        QCOMPARE(f.logged() - loggedBefore, 2 * n);
        QCOMPARE(f.left(ui), QStringList());
        QCOMPARE(ui.enabledButtons(), QStringLiteral("0011"));
        // After the batch, neither grid is left with updates suspended or disabled.
        QVERIFY(!ui.notLinked()->updatesSuspended() && ui.notLinked()->updatesEnabled());
        QVERIFY(!ui.linked()->updatesSuspended() && ui.linked()->updatesEnabled());

        // Unlink all follows the right list's order (ascending), and leaves the other owner's links alone.
        ui.press(4);
        std::reverse(names.begin(), names.end());
        QCOMPARE(f.db.count("removed"), n);
        for (int i = 0; i < n; ++i) {
            const qint64 key =
                f.db.value(QStringLiteral("select item from removed order by rowid limit 1 offset %1").arg(i))
                    .toLongLong();
            QCOMPARE(f.db.value(QStringLiteral("select %1 from %2 where %3 = %4")
                                    .arg(f.m.itemName, f.m.itemTable, f.m.itemKey)
                                    .arg(key))
                         .toString(),
                     names[i]);
        }
        QCOMPARE(f.linkedNames(owner), QStringList());
        // Beta's n links are still there.
        QCOMPARE(f.linkedNames(other).size(), n);
        QCOMPARE(f.right(ui), QStringList());
        QCOMPARE(ui.enabledButtons(), QStringLiteral("1100"));
        QVERIFY(f.messages.messages.isEmpty());
    }

    void unlinkingRemovesADuplicatePair_data() { addMemberRows(); }
    void unlinkingRemovesADuplicatePair()
    {
        QFETCH(int, member);
        Fixture f(member);
        const qint64 owner = f.addOwner("Alpha");
        const qint64 item = f.addItem("Aspen");
        // An older program wrote the pair twice.
        f.allowDuplicatePairs();
        f.link(owner, item);
        f.link(owner, item);
        LinkWindowDriver ui = f.open();
        // The pair stored twice shows once in the right list.
        QCOMPARE(f.right(ui), QStringList{"Aspen"});
        // A single unlink removes both rows, since the delete matches every row with this owner
        // and item.
        ui.press(3);
        QCOMPARE(f.linkedNames(owner), QStringList());
        QCOMPARE(f.left(ui), QStringList{"Aspen"});
        QCOMPARE(f.right(ui), QStringList());
    }

    void titleClickSortsOnlyItsOwnList_data() { addMemberRows(); }
    void titleClickSortsOnlyItsOwnList()
    {
        QFETCH(int, member);
        Fixture f(member);
        const qint64 owner = f.addOwner("Alpha");
        for (const char *name : {"Aspen", "Birch", "Cedar"})
            f.addItem(name);
        // Three unlinked items and three linked ones, so each list has something to sort.
        for (const char *name : {"Dogwood", "Elm", "Fir"})
            f.link(owner, f.addItem(name));
        LinkWindowDriver ui = f.open();
        const QString field = f.window->description().defaultSortField;
        const int column = ui.notLinked()->columnOfField(field);
        using Style = DataGrid::TitleStyle;
        // The column sorted ascending has a Bold title; descending shows as BoldItalic.
        QCOMPARE(ui.notLinked()->titleStyle(column), Style::Bold);

        // The default column is already the sort: the first click sorts descending.
        ui.clickTitle(ui.notLinked(), field);
        QCOMPARE(f.left(ui), (QStringList{"Cedar", "Birch", "Aspen"}));
        QCOMPARE(ui.notLinked()->titleStyle(column), Style::BoldItalic);
        QCOMPARE(f.right(ui), (QStringList{"Dogwood", "Elm", "Fir"}));
        // The right list's order and title style stay as they were.
        QCOMPARE(ui.linked()->titleStyle(column), Style::Bold);

        ui.clickTitle(ui.notLinked(), field);
        QCOMPARE(f.left(ui), (QStringList{"Aspen", "Birch", "Cedar"}));
        QCOMPARE(ui.notLinked()->titleStyle(column), Style::Bold);

        ui.clickTitle(ui.linked(), field);
        // A click on the right list's title reverses only that list.
        QCOMPARE(f.right(ui), (QStringList{"Fir", "Elm", "Dogwood"}));
        QCOMPARE(f.left(ui), (QStringList{"Aspen", "Birch", "Cedar"}));
        QCOMPARE(ui.notLinked()->titleStyle(column), Style::Bold);

        // Each list keeps its own order after a link.
        ui.press(1);
        QCOMPARE(f.left(ui), (QStringList{"Birch", "Cedar"}));
        QCOMPARE(f.right(ui), (QStringList{"Fir", "Elm", "Dogwood", "Aspen"}));
    }

    void titleClicksOnActivities()
    {
        Fixture f(2);
        f.addOwner("Alpha");
        f.db.exec("insert into activiteiten (Act_omschrijving, Act_code, Act_tarief_ink, Act_tarief_verk) values "
                  "('Bouwen', 'C1', 40, 80), ('Advies', 'C3', 50, 95.5), ('Controle', 'C2', 1234.5, 1500)");
        LinkWindowDriver ui = f.open();
        DataGrid *grid = ui.notLinked();
        using Style = DataGrid::TitleStyle;
        auto styles = [grid] {
            QList<Style> list;
            for (int c = 0; c < 4; ++c)
                list << grid->titleStyle(c);
            return list;
        };
        QCOMPARE(styles(), (QList<Style>{Style::Normal, Style::Bold, Style::Normal, Style::Normal}));
        ui.clickTitle(grid, "Act_omschrijving");
        QCOMPARE(LinkWindowDriver::column(grid, "Act_omschrijving"), (QStringList{"Controle", "Bouwen", "Advies"}));
        QCOMPARE(styles(), (QList<Style>{Style::Normal, Style::BoldItalic, Style::Normal, Style::Normal}));
        ui.clickTitle(grid, "Act_omschrijving");
        QCOMPARE(styles(), (QList<Style>{Style::Normal, Style::Bold, Style::Normal, Style::Normal}));
        // A click on a column that is not the sort sorts it ascending and moves Bold to it, while
        // the old sort column goes back to Normal.
        ui.clickTitle(grid, "Act_code");
        QCOMPARE(LinkWindowDriver::column(grid, "Act_code"), (QStringList{"C1", "C2", "C3"}));
        QCOMPARE(styles(), (QList<Style>{Style::Bold, Style::Normal, Style::Normal, Style::Normal}));
        ui.clickTitle(grid, "Act_code");
        QCOMPARE(LinkWindowDriver::column(grid, "Act_code"), (QStringList{"C3", "C2", "C1"}));
        QCOMPARE(styles(), (QList<Style>{Style::BoldItalic, Style::Normal, Style::Normal, Style::Normal}));
        Screenshots::save(f.window.get(), QStringLiteral("links-activities-by-code-descending"));
        ui.clickTitle(grid, "Act_tarief_ink");
        // Act_tarief_ink sorts as a number, 40, 50, 1234.5; sorted as text, "1234.5" would come
        // before "40".
        QCOMPARE(LinkWindowDriver::column(grid, "Act_omschrijving"), (QStringList{"Bouwen", "Advies", "Controle"}));
        // Amounts are shown with a euro sign, a decimal comma and a dot between thousands.
        QCOMPARE(LinkWindowDriver::column(grid, "Act_tarief_verk"), (QStringList{"€ 80,00", "€ 95,50", "€ 1.500,00"}));
    }

    void onlyActiveProjectsAreOwners()
    {
        Fixture f(2);
        f.addOwner("Actief");
        const qint64 later = f.addOwner("Later stil");
        // Stil is inactive from the start and has a link; Later stil is linked as well.
        f.db.exec("insert into projecten (Proj_naam, Proj_actief) values ('Stil', 0)");
        const qint64 quiet = f.db.value("select max(Proj_seqnr) from projecten").toLongLong();
        const qint64 item = f.addItem("Aspen");
        f.link(quiet, item);
        f.link(later, item);
        LinkWindowDriver ui = f.open();
        QCOMPARE(ui.owners()->count(), 2);
        QCOMPARE(ui.owners()->itemText(0), QStringLiteral("Actief"));
        QCOMPARE(ui.owners()->itemText(1), QStringLiteral("Later stil"));

        // Made inactive while the window is open: still offered until the window opens again.
        f.db.exec(QStringLiteral("update projecten set Proj_actief = 0 where Proj_seqnr = %1").arg(later));
        // The combo still holds two owners, because it is read only when the window opens.
        QCOMPARE(ui.owners()->count(), 2);
        // open() replaces the window, so a new owner list is read that leaves out Later stil.
        ui = f.open();
        QCOMPARE(ui.owners()->count(), 1);
        QCOMPARE(ui.owners()->itemText(0), QStringLiteral("Actief"));
        QCOMPARE(f.linkedNames(later), QStringList{"Aspen"});
        // Deactivating a project keeps its links.
        QCOMPARE(f.linkedNames(quiet), QStringList{"Aspen"});
    }

    void customersSeeEveryProject()
    {
        Fixture f(1);
        f.addOwner("Alpha");
        // The customers window lists inactive projects among its items, so link all links Stil as
        // well.
        f.db.exec("insert into projecten (Proj_naam, Proj_actief) values ('Actief', 1), ('Stil', 0)");
        LinkWindowDriver ui = f.open();
        QCOMPARE(f.left(ui), (QStringList{"Actief", "Stil"}));
        ui.press(2);
        QCOMPARE(f.right(ui), (QStringList{"Actief", "Stil"}));
    }

    void ownersWithTheSameNameStayApart_data() { addMemberRows(); }
    void ownersWithTheSameNameStayApart()
    {
        QFETCH(int, member);
        Fixture f(member);
        const qint64 first = f.addOwner("Twin");
        const qint64 second = f.addOwner("Twin");
        f.link(first, f.addItem("Aspen"));
        f.link(second, f.addItem("Birch"));
        f.addItem("Cedar");
        LinkWindowDriver ui = f.open();
        const int index = ui.owners()->findText("Twin");
        // Two owners with the same name sit next to each other in the combo.
        QCOMPARE(ui.owners()->itemText(index + 1), QStringLiteral("Twin"));

        ui.chooseOwner(index);
        const QStringList atFirst = f.right(ui);
        ui.chooseOwner(index + 1);
        const QStringList atSecond = f.right(ui);
        QCOMPARE(QSet<QString>({atFirst.value(0), atSecond.value(0)}), (QSet<QString>{"Aspen", "Birch"}));
        // Each entry shows exactly one of the two items; which entry comes first is not assumed.
        QCOMPARE(atFirst.size() + atSecond.size(), 2);

        // Linking under the second entry writes the key of that very owner.
        const qint64 chosen = atSecond.value(0) == QStringLiteral("Aspen") ? first : second;
        // Whichever item the second owner has, its left list is the other item followed by Cedar,
        // so Cedar is row 1.
        QCOMPARE(f.left(ui).indexOf("Cedar"), 1);
        ui.clickRow(ui.notLinked(), 1);
        ui.press(1);
        QCOMPARE(f.linkedNames(chosen), (QStringList{atSecond.value(0), "Cedar"}));
        QCOMPARE(f.linkedNames(chosen == first ? second : first).size(), 1);
    }

    void emptyOwnerList_data() { addMemberRows(); }
    void emptyOwnerList()
    {
        QFETCH(int, member);
        Fixture f(member);
        // Runs removeAllOwners so that no owner is left to show.
        QVERIFY(f.db.exec(f.m.removeAllOwners));
        f.addItem("Aspen");
        LinkWindowDriver ui = f.open();
        QCOMPARE(ui.owners()->count(), 0);
        QCOMPARE(ui.notLinked()->model()->rowCount(), 0);
        QCOMPARE(ui.linked()->model()->rowCount(), 0);
        QCOMPARE(ui.enabledButtons(), QStringLiteral("0000"));
        // Only the owner list was read; nothing needing an owner key runs, whatever the user does.
        QCOMPARE(f.logged(), 1);
        ui.clickTitle(ui.notLinked(), f.window->description().defaultSortField);
        ui.clickTitle(ui.linked(), f.window->description().defaultSortField);
        f.window->DBGrid1DblClick();
        f.window->DBGrid2DblClick();
        f.window->SpeedButton2Click();
        f.window->SpeedButton4Click();
        // Title clicks and all four handlers run no statement while there is no owner.
        QCOMPARE(f.logged(), 1);
        QCOMPARE(f.db.count(f.m.linkTable), 0);
        QVERIFY(f.messages.messages.isEmpty());
        QCOMPARE(f.shell.statuses.last(), QString());
    }

    void failureInTheMiddleOfAll_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<bool>("linking");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("linkedAfter");
        // Three scenarios per member, nine rows in all.
        for (int i = 0; i < members().size(); ++i) {
            const Member &m = members()[i];
            // The third insert is refused: nothing of it is stored.
            QTest::addRow("%s, insert refused", m.name)
                << i << true
                << QStringLiteral("create trigger refuse before insert on %1 when (select count(*) from %1) >= 2 "
                                  "begin select raise(abort, 'Koppeling geweigerd'); end")
                       .arg(m.linkTable)
                << 2;
            // The third insert is stored, yet reported as failed.
            QTest::addRow("%s, insert fails after storing", m.name)
                << i << true
                << QStringLiteral("create trigger refuse after insert on %1 when (select count(*) from %1) = 3 "
                                  "begin select raise(fail, 'Koppeling geweigerd'); end")
                       .arg(m.linkTable)
                << 3;
            // All five items are linked. The deletes at five and four rows pass, and the third
            // delete, at three rows, is aborted.
            QTest::addRow("%s, delete refused", m.name)
                << i << false
                << QStringLiteral("create trigger refuse before delete on %1 when (select count(*) from %1) <= 3 "
                                  "begin select raise(abort, 'Koppeling geweigerd'); end")
                       .arg(m.linkTable)
                << 3;
        }
    }
    void failureInTheMiddleOfAll()
    {
        QFETCH(int, member);
        QFETCH(bool, linking);
        QFETCH(QString, trigger);
        QFETCH(int, linkedAfter);
        Fixture f(member);
        const qint64 owner = f.addOwner("Alpha");
        for (const char *name : {"Aspen", "Birch", "Cedar", "Dogwood", "Elm"}) {
            const qint64 item = f.addItem(name);
            if (!linking)
                f.link(owner, item);
        }
        QVERIFY(f.db.exec(trigger));
        LinkWindowDriver ui = f.open();
        f.shell.statuses.clear();
        ui.press(linking ? 2 : 4);

        // A single error message and a single beep follow the one failure.
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages[0].first, MessageService::Kind::Error);
        QVERIFY2(f.messages.lastText().contains("Koppeling geweigerd"), qPrintable(f.messages.lastText()));
        QCOMPARE(f.messages.beeps, 1);
        // The lists show what is stored and follow their statements again.
        QCOMPARE(f.linkedNames(owner).size(), linkedAfter);
        QCOMPARE(f.right(ui).size(), linkedAfter);
        QCOMPARE(f.left(ui).size(), 5 - linkedAfter);
        // Both lists hold rows after the partial run, so all four buttons are enabled.
        QCOMPARE(ui.enabledButtons(), QStringLiteral("1111"));
        for (DataGrid *grid : {ui.notLinked(), ui.linked()})
            QVERIFY(!grid->updatesSuspended() && grid->updatesEnabled());
        QCOMPARE(f.shell.statuses.last(), QString());
    }

    // A database that silently skips the statements (a trigger ignoring them) cannot keep "all" running.
    void allEndsWhenTheDatabaseIgnoresTheStatements_data()
    {
        QTest::addColumn<bool>("linking");
        QTest::newRow("link all") << true;
        QTest::newRow("unlink all") << false;
    }
    void allEndsWhenTheDatabaseIgnoresTheStatements()
    {
        QFETCH(bool, linking);
        Fixture f(1);
        const qint64 owner = f.addOwner("Alpha");
        for (const char *name : {"Aspen", "Birch", "Cedar"}) {
            const qint64 item = f.addItem(name);
            if (!linking)
                f.link(owner, item);
        }
        // raise(ignore) skips each row without an error, so every statement reports success while
        // nothing changes.
        QVERIFY(f.db.exec(QStringLiteral("create trigger skip before %1 on %2 begin select raise(ignore); end")
                              .arg(linking ? "insert" : "delete", f.m.linkTable)));
        LinkWindowDriver ui = f.open();
        const int loggedBefore = f.logged();
        ui.press(linking ? 2 : 4);
        // Three items, with two logged statements per item, make six new Query_log rows.
        QCOMPARE(f.logged() - loggedBefore, 2 * 3);
        // The links are as they were before the press, and no message was shown.
        QCOMPARE(f.linkedNames(owner).size(), linking ? 0 : 3);
        QVERIFY(f.messages.messages.isEmpty());
    }
};

VEK_TEST_CLASS(LinkWindowTest)
#include "LinkWindowTest.moc"
