/*
 * Drives the three link windows (users to customers, customers to projects, projects to
 * activities) in a running demo program, opened by a main user through the main window's actions.
 * Entry i of windows and entry i of tables describe the same window. The tests check that every
 * visible text is translated and fits its column in each of the three languages. They also check
 * that linking through the windows builds a chain from user to activity, and that pairs linked
 * meanwhile over a second connection are stored once with no message shown, on the local database
 * and also on a MariaDB server.
 */
#include "DataGrid.h"
#include "LinkWindowDriver.h"
#include "MariaDbTestServer.h"
#include "ProgramData.h"
#include "RunningProgram.h"
#include "Screenshots.h"
#include "TFormMain.h"
#include "TestRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

namespace {

// Names the main window action that opens a link window, and the object name the opened window is
// looked up by.
struct Window
{
    const char *action;
    const char *kind;
};

const Window windows[] = {
    {"GebruikersKlanten", "TFormGebruikersKlanten"},
    {"KlantenProjecten", "TFormKlantenProjecten"},
    {"ProjectenActiviteiten", "TFormProjectenActiviteiten"},
};

// Triggers the action on the main window, then looks the opened window up among the program's
// children by its kind.
QWidget *openWindow(RunningProgram &program, const Window &window)
{
    program.main().action(QString::fromUtf8(window.action))->trigger();
    return program.child(QString::fromUtf8(window.kind));
}

// Every text a user reads in the window: captions, labels, hints and column titles.
QStringList visibleTexts(QWidget *window)
{
    // The title comes first; tool buttons add only their tooltips, and grids add each column
    // title.
    QStringList texts{window->windowTitle()};
    for (QLabel *label : window->findChildren<QLabel *>())
        texts << label->text();
    for (QToolButton *button : window->findChildren<QToolButton *>())
        texts << button->toolTip();
    for (DataGrid *grid : window->findChildren<DataGrid *>())
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            texts << grid->model()->headerData(c, Qt::Horizontal).toString();
    return texts;
}

// What a test needs to know of one link window's tables to fill them from outside.
struct LinkTables
{
    // Insert statements for an owner and an item, each with the name as %1.
    const char *addOwner; // %1: the name
    const char *addItem;  // %1: the name
    // ownerKey and itemKey return the sequence number for a name. The three link fields name the
    // link table and its owner and item columns, and itemField is the grid column that shows an
    // item's name.
    const char *ownerKey; // select of the key, %1: the name
    const char *itemKey;
    const char *linkTable;
    const char *linkOwner;
    const char *linkItem;
    const char *itemField;
};

// In the same order as windows, so both arrays are indexed by the same window number.
const LinkTables tables[] = {
    {"insert into gebruikers (Gebr_naam) values ('%1')", "insert into klanten (Klnt_naam_org) values ('%1')",
     "select Gebr_seqnr from gebruikers where Gebr_naam = '%1'",
     "select Klnt_seqnr from klanten where Klnt_naam_org = '%1'", "gebruikers_klanten", "GebrKlnt_fk_gebruiker",
     "GebrKlnt_fk_klant", "Klnt_naam_org"},
    {"insert into klanten (Klnt_naam_org) values ('%1')",
     "insert into projecten (Proj_naam, Proj_actief) values ('%1', 1)",
     "select Klnt_seqnr from klanten where Klnt_naam_org = '%1'",
     "select Proj_seqnr from projecten where Proj_naam = '%1'", "klanten_projecten", "KlntProj_fk_klant",
     "KlntProj_fk_project", "Proj_naam"},
    {"insert into projecten (Proj_naam, Proj_actief) values ('%1', 1)",
     "insert into activiteiten (Act_omschrijving, Act_code) values ('%1', '%1')",
     "select Proj_seqnr from projecten where Proj_naam = '%1'",
     "select Act_seqnr from activiteiten where Act_omschrijving = '%1'", "projecten_activiteiten", "ProjAct_fk_project",
     "ProjAct_fk_activiteit", "Act_omschrijving"},
};

} // namespace

// The link windows in the running program, opened by a main user through the main window's actions.
class LinkProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void windowsInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Nederlands") << 1;
        QTest::newRow("English") << 2;
        QTest::newRow("Deutsch") << 3;
    }
    void windowsInEveryLanguage()
    {
        QFETCH(int, language);
        DatabaseOptions options;
        options.demo = true;
        RunningProgram program(options);
        // Set before start, so the program opens its windows in this language.
        program.configuration.Language = language;
        // A user whose name is also a text of the program keeps that name in every language.
        QVERIFY(program.db.exec("insert into gebruikers (Gebr_naam) values ('Gebruiker')"));
        program.start();
        QVERIFY(program.login("Anna de Vries", "anna"));
        // Reads the Lang<language> cell for a Dutch text straight from app_lang, so the expected
        // texts follow the table.
        auto translated = [&](const QString &dutch) {
            return program.db
                .value(QStringLiteral("select Lang%1 from app_lang where Lang1 = '%2'").arg(language).arg(dutch))
                .toString();
        };

        for (const Window &w : windows) {
            QWidget *window = openWindow(program, w);
            QVERIFY2(window, w.kind);
            for (const QString &text : visibleTexts(window)) {
                // Number signs mark a text that was not found in the table.
                QVERIFY2(!text.contains("##########"), qPrintable(QString::fromUtf8(w.kind) + ": " + text));
                QVERIFY2(!text.isEmpty(), w.kind);
            }
            // Every column is wide enough for its translated title, also in bold.
            for (DataGrid *grid : window->findChildren<DataGrid *>()) {
                // Each title is measured in bold and has to be strictly narrower than its column.
                QFont bold = grid->horizontalHeader()->font();
                bold.setBold(true);
                for (int c = 0; c < grid->model()->columnCount(); ++c) {
                    const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
                    QVERIFY2(QFontMetrics(bold).horizontalAdvance(title) < grid->columnWidth(c), qPrintable(title));
                }
            }
            LinkWindowDriver ui(window);
            QCOMPARE(window->findChild<QToolButton *>("SpeedButton2")->toolTip(), translated("Alles koppelen"));
            // Both grids are checked together, because the demo owner chosen may have everything
            // on one side.
            QVERIFY(ui.owners()->count() > 0);
            QVERIFY(ui.notLinked()->model()->rowCount() + ui.linked()->model()->rowCount() > 0);
            Screenshots::save(window->parentWidget(), QStringLiteral("links-%1-%2").arg(w.kind).arg(language));
        }
        LinkWindowDriver users(program.child("TFormGebruikersKlanten"));
        QVERIFY(users.owners()->findText("Gebruiker") >= 0);
        QCOMPARE(program.child("TFormGebruikersKlanten")->findChild<QLabel *>("Label3")->text(),
                 translated("Gebruiker"));
    }

    void mainUserLinksUserCustomerProjectActivity()
    {
        DatabaseOptions options;
        options.demo = true;
        RunningProgram program(options);
        QVERIFY(program.db.exec("insert into klanten (Klnt_naam_org) values ('Nieuwe Klant BV')"));
        QVERIFY(program.db.exec("insert into projecten (Proj_naam, Proj_actief) values ('Nieuw project', 1)"));
        QVERIFY(program.db.exec("insert into activiteiten (Act_omschrijving, Act_code) values ('Nieuwe taak', 'NT')"));
        program.start();
        QVERIFY(program.login("Anna de Vries", "anna"));

        // Each step's owner is the item linked in the step before, so the three links chain Pieter
        // Jansen to the new activity. The index i also selects the matching entry of windows.
        const struct
        {
            const char *owner;
            const char *item;
            const char *field;
        } steps[] = {
            {"Pieter Jansen", "Nieuwe Klant BV", "Klnt_naam_org"},
            {"Nieuwe Klant BV", "Nieuw project", "Proj_naam"},
            {"Nieuw project", "Nieuwe taak", "Act_omschrijving"},
        };
        for (int i = 0; i < 3; ++i) {
            LinkWindowDriver ui(openWindow(program, windows[i]));
            ui.chooseOwner(QString::fromUtf8(steps[i].owner));
            // Finds the new item by name in the not-linked grid's name column; -1 fails the check
            // just below.
            const int row = LinkWindowDriver::column(ui.notLinked(), steps[i].field).indexOf(steps[i].item);
            QVERIFY2(row >= 0, steps[i].item);
            ui.clickRow(ui.notLinked(), row);
            // Button 1 links the selected row. twoManagersLinkTheSamePairs uses button 2 to link
            // all rows.
            ui.press(1);
            QVERIFY(LinkWindowDriver::column(ui.linked(), steps[i].field).contains(steps[i].item));
        }
        QVERIFY(program.messages.messages.isEmpty());

        // What the hour registration offers Pieter Jansen now holds the new chain.
        QCOMPARE(program.db
                     .value("select count(*) from gebruikers g "
                            "join gebruikers_klanten gk on gk.GebrKlnt_fk_gebruiker = g.Gebr_seqnr "
                            "join klanten k on k.Klnt_seqnr = gk.GebrKlnt_fk_klant "
                            "join klanten_projecten kp on kp.KlntProj_fk_klant = k.Klnt_seqnr "
                            "join projecten p on p.Proj_seqnr = kp.KlntProj_fk_project "
                            "join projecten_activiteiten pa on pa.ProjAct_fk_project = p.Proj_seqnr "
                            "join activiteiten a on a.Act_seqnr = pa.ProjAct_fk_activiteit "
                            "where g.Gebr_naam = 'Pieter Jansen' and k.Klnt_naam_org = 'Nieuwe Klant BV' "
                            "and p.Proj_naam = 'Nieuw project' and a.Act_omschrijving = 'Nieuwe taak'")
                     .toInt(),
                 1);
    }

    // Another manager links pairs while this window still lists them as not linked; linking them here too
    // stores each pair once and tells nobody of a failure.
    void twoManagersLinkTheSamePairs_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("onServer");
        // 3 windows, one or all, local or server: 12 rows.
        for (int w = 0; w < 3; ++w)
            for (const bool all : {false, true})
                for (const bool onServer : {false, true})
                    QTest::addRow("%s, %s%s", windows[w].kind, all ? "all" : "one", onServer ? ", on the server" : "")
                        << w << all << onServer;
    }
    void twoManagersLinkTheSamePairs()
    {
        QFETCH(int, window);
        QFETCH(bool, all);
        QFETCH(bool, onServer);
        // The server rows need the MariaDB test server named by the environment.
        if (onServer)
            VEK_REQUIRE_MARIADB(MariaDbTestServer::fromEnvironment());
        const LinkTables &t = tables[window];
        DatabaseOptions options;
        options.demo = true;
        RunningProgram program(options);
        // The test expects these three items as the first rows of the not-linked grid.
        const QStringList items{"AAA 1", "AAA 2", "AAA 3"};
        QVERIFY(program.db.exec(QString::fromUtf8(t.addOwner).arg("AAA eigenaar")));
        for (const QString &item : items)
            QVERIFY(program.db.exec(QString::fromUtf8(t.addItem).arg(item)));
        // A second connection to the same data; for server rows it first moves the data to the
        // server. The "other manager's" links are written through it.
        ProgramData data(program.db);
        if (onServer)
            QVERIFY(data.moveToServer(program.configuration));
        program.start();
        QVERIFY(program.login("Anna de Vries", "anna"));
        LinkWindowDriver ui(openWindow(program, windows[window]));
        ui.chooseOwner(QStringLiteral("AAA eigenaar"));
        const QString field = QString::fromUtf8(t.itemField);
        QCOMPARE(LinkWindowDriver::column(ui.notLinked(), field).mid(0, 3), items);

        const qint64 owner = data.value(QString::fromUtf8(t.ownerKey).arg("AAA eigenaar")).toLongLong();
        const auto linksOf = [&](const QString &item) {
            return data
                .value(QStringLiteral("select count(*) from %1 where %2 = %3 and %4 = %5")
                           .arg(t.linkTable, t.linkOwner)
                           .arg(owner)
                           .arg(t.linkItem)
                           .arg(data.value(QString::fromUtf8(t.itemKey).arg(item)).toLongLong()))
                .toInt();
        };
        // Links the first two items behind the window's back, after the window listed all three as
        // not linked.
        for (const QString &item : items.mid(0, 2))
            QVERIFY(data.exec(QStringLiteral("insert into %1 (%2, %3) values (%4, %5)")
                                  .arg(t.linkTable, t.linkOwner, t.linkItem)
                                  .arg(owner)
                                  .arg(data.value(QString::fromUtf8(t.itemKey).arg(item)).toLongLong())));

        // With all, button 2 tries all three items, two of them already linked. Otherwise only row
        // 0 ('AAA 1') is tried, and it is already linked.
        if (all) {
            ui.press(2);
        } else {
            ui.clickRow(ui.notLinked(), 0);
            ui.press(1);
        }
        QVERIFY2(program.messages.messages.isEmpty(), qPrintable(program.messages.lastText()));
        // Each pair counts exactly once, and 'AAA 3' is linked only when all was pressed.
        QCOMPARE(linksOf(items[0]), 1);
        QCOMPARE(linksOf(items[1]), 1);
        QCOMPARE(linksOf(items[2]), all ? 1 : 0);
        const QStringList left = LinkWindowDriver::column(ui.notLinked(), field);
        const QStringList right = LinkWindowDriver::column(ui.linked(), field);
        QCOMPARE(right.mid(0, all ? 3 : 2), all ? items : items.mid(0, 2));
        QCOMPARE(left.contains(items[2]), !all);
        if (all)
            QCOMPARE(left, QStringList());
        // Counts the owner and item pairs found more than once anywhere in the link table; any
        // duplicate fails.
        QCOMPARE(data.value(QStringLiteral("select count(*) from (select %1, %2 from %3 group by %1, %2 "
                                           "having count(*) > 1) twice")
                                .arg(t.linkOwner, t.linkItem, t.linkTable))
                     .toInt(),
                 0);
    }
};

VEK_TEST_CLASS(LinkProgramTest)
#include "LinkProgramTest.moc"
