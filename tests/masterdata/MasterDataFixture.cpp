/*
 * Drives the four maintenance windows for the shared tests. `members` describes each window's
 * table, key and name fields, delete-guard statements and insert template. `MasterDataFixture`
 * joins one such description to a test database, a fake message service and a shell. Rows are put
 * straight into the database with `addRow` before `open` builds and shows the window. The helpers
 * then find widgets by object name, send them mouse and key events as a user would, and read back
 * what the grid lists and what the database stores.
 */
#include "MasterDataFixture.h"

#include "DataGrid.h"
#include "Scrambler.h"
#include "TFormActiviteiten.h"
#include "TFormGebruikers.h"
#include "TFormKlanten.h"
#include "TFormProjecten.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Searches all descendants of the window, not only its direct children, and returns null when no
// line edit has that object name.
QLineEdit *entry(QWidget *window, const char *name)
{
    return window->findChild<QLineEdit *>(QLatin1String(name));
}

void typeInto(QLineEdit *edit, const QString &text)
{
    // Empties the field with key events rather than `setText`, so the window receives the change
    // as typed input, just as it does for the text that follows.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        // Printable ASCII runs from 0x20 to 0x7e. For example, 'a' (0x61) goes through `keyClick`,
        // while 'é' (0xe9) takes the else branch.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(edit, c.toLatin1());
        else // Qt's test keys know only printable ASCII; other characters arrive as the text of a key event
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

const QList<Member> &members()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // `Member` references that fixtures hold stay valid. Each entry is listed in the struct's
    // field order. In the projecten template, "%2 % 2" becomes, for example, "5 % 2", which gives
    // Proj_actief the value 1 for odd numbers. In the activiteiten template, number 5 gives the
    // code 'C5' and the purchase rate 5.5.
    static const QList<Member> list{
        {"gebruikers",
         [](Shell &shell) { return new TFormGebruikers(shell); },
         "Gebr_seqnr",
         "Gebr_naam",
         20,
         "Geen naam of wachtwoord ingevuld.",
         1,
         {"insert into urenregistratie (Uren_fk_gebruiker) values (%1)",
          "insert into gebruikers_klanten (GebrKlnt_fk_gebruiker, GebrKlnt_fk_klant) values (%1, 1)"},
         "insert into gebruikers (Gebr_naam, Gebr_wachtwoord, Gebr_appbeh, Gebr_hoofdgebr) values (%1, '%3', 0, 1)",
         [](QWidget *window, int unique) { typeInto(entry(window, "Edit2"), QStringLiteral("geheim%1").arg(unique)); },
         {"Gebr_naam", "Gebr_hoofdgebr", "Gebr_appbeh"},
         {"Gebr_appbeh", "Gebr_hoofdgebr"}},
        {"klanten",
         [](Shell &shell) { return new TFormKlanten(shell); },
         "Klnt_seqnr",
         "Klnt_naam_org",
         45,
         "Geen naam organisatie ingevuld.",
         1,
         {"insert into urenregistratie (Uren_fk_klant) values (%1)",
          "insert into gebruikers_klanten (GebrKlnt_fk_gebruiker, GebrKlnt_fk_klant) values (1, %1)",
          "insert into klanten_projecten (KlntProj_fk_klant, KlntProj_fk_project) values (%1, 1)"},
         "insert into klanten (Klnt_naam_org) values (%1)",
         [](QWidget *, int) {},
         {"Klnt_naam_org"},
         {}},
        {"projecten",
         [](Shell &shell) { return new TFormProjecten(shell); },
         "Proj_seqnr",
         "Proj_naam",
         45,
         "Geen naam project ingevuld.",
         1,
         {"insert into urenregistratie (Uren_fk_project) values (%1)",
          "insert into klanten_projecten (KlntProj_fk_klant, KlntProj_fk_project) values (1, %1)",
          "insert into projecten_activiteiten (ProjAct_fk_project, ProjAct_fk_activiteit) values (%1, 1)"},
         "insert into projecten (Proj_naam, Proj_actief) values (%1, %2 % 2)",
         [](QWidget *, int) {},
         {"Proj_naam", "Proj_actief"},
         {"Proj_actief"}},
        {"activiteiten",
         [](Shell &shell) { return new TFormActiviteiten(shell); },
         "Act_seqnr",
         "Act_omschrijving",
         45,
         "Geen omschrijving of code ingevuld.",
         0,
         {"insert into urenregistratie (Uren_fk_activiteit) values (%1)",
          "insert into projecten_activiteiten (ProjAct_fk_project, ProjAct_fk_activiteit) values (1, %1)"},
         "insert into activiteiten (Act_omschrijving, Act_code, Act_tarief_ink, Act_tarief_verk, Act_meetellen) "
         "values (%1, 'C%2', %2.5, 20, 1)",
         [](QWidget *window, int unique) {
             // Keeps the code to "K" plus at most two digits: 77 gives "K77" and 123 gives "K23".
             typeInto(entry(window, "Edit2"), QStringLiteral("K%1").arg(unique % 100));
             typeInto(entry(window, "Edit3"), QStringLiteral("10"));
             typeInto(entry(window, "Edit4"), QStringLiteral("20,5"));
         },
         {"Act_code", "Act_omschrijving", "Act_meetellen", "Act_tarief_ink", "Act_tarief_verk"},
         {"Act_meetellen"}},
    };
    return list;
}

const Member &member(const QString &name)
{
    for (const Member &m : members())
        if (m.name == name)
            return m;
    // An unknown table name ends the whole test run, so no caller ever receives a dangling
    // reference.
    qFatal("no member %s", qPrintable(name));
}

// Members are built in declaration order (m, db, messages, shell), so `db` already exists when
// `shell` is given it.
MasterDataFixture::MasterDataFixture(const QString &memberName, int language)
    : m(member(memberName)), shell(db, language)
{
}

MasterDataFixture::~MasterDataFixture()
{
    // `m_window` is a QPointer, so if the window was already destroyed it reads as null and the
    // delete does nothing.
    delete m_window;
}

QString Member::insertSql(const QString &rowName) const
{
    // The counter is shared by every member and every call, so each statement gets a new number,
    // even across fixtures.
    static int unique = 0;
    ++unique;
    QString quoted = rowName;
    // Doubles single quotes, as SQL string literals require. For example, it's becomes 'it''s'.
    quoted.replace('\'', "''");
    QString sql = insertRow;
    // The name is substituted last, so a "%2" or "%3" inside the row name stays literal. For
    // example, projecten with the name A'B and number 4 gives "values ('A''B', 4 % 2)".
    sql.replace("%3", Encrypt(QStringLiteral("pw%1").arg(unique), Scrambler::UserPasswordKey))
        .replace("%2", QString::number(unique))
        .replace("%1", "'" + quoted + "'");
    return sql;
}

int MasterDataFixture::addRow(const QString &name)
{
    if (!db.exec(m.insertSql(name)))
        qFatal("cannot add a row");
    // Returns the table's highest key, which is the new row's key as long as keys grow with each
    // insert.
    return db.value(QStringLiteral("select max(%1) from %2").arg(m.keyField, m.name)).toInt();
}

void MasterDataFixture::emptyTable()
{
    // The result of `exec` is not checked here, unlike in `addRow`.
    db.exec("delete from " + m.name);
}

MaintenanceWindow *MasterDataFixture::open()
{
    QPointer<QWidget> reference;
    // The factory returns a `MaintenanceWindow`, so the static cast back from `QWidget` holds for
    // any window it creates.
    m_window = static_cast<MaintenanceWindow *>(shell.OpenChildWindow(reference, [this] { return m.create(shell); }));
    // A window that never becomes exposed only logs a warning, and the test goes on with it.
    if (!QTest::qWaitForWindowExposed(m_window))
        qWarning("the window was not shown");
    return m_window;
}

QPushButton *MasterDataFixture::button(const QString &name) const
{
    return m_window->findChild<QPushButton *>(name);
}

QLineEdit *MasterDataFixture::edit(const QString &name) const
{
    return m_window->findChild<QLineEdit *>(name);
}

QCheckBox *MasterDataFixture::box(const QString &name) const
{
    return m_window->findChild<QCheckBox *>(name);
}

DataGrid *MasterDataFixture::grid() const
{
    // Every member's grid carries the same object name.
    return m_window->findChild<DataGrid *>(QStringLiteral("DBGrid1"));
}

void MasterDataFixture::click(const QString &buttonName)
{
    QPushButton *target = button(buttonName);
    // On failure, `QVERIFY2` records the failure and returns from `click` without clicking. The
    // calling test function itself keeps running.
    QVERIFY2(target->isEnabled(), qPrintable(buttonName + " is disabled"));
    QTest::mouseClick(target, Qt::LeftButton);
}

void MasterDataFixture::type(const QString &editName, const QString &text)
{
    typeInto(edit(editName), text);
}

void MasterDataFixture::clickBox(const QString &boxName)
{
    QCheckBox *target = box(boxName);
    // Clicks 7 pixels from the left edge at half the box's height.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(7, target->height() / 2));
}

void MasterDataFixture::clickRow(int row)
{
    DataGrid *g = grid();
    // `visualRect` is in viewport coordinates, which is why the click goes to the viewport. Column
    // 0 is enough to select the row.
    const QRect cell = g->visualRect(g->model()->index(row, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
}

void MasterDataFixture::clickTitle(const QString &field)
{
    DataGrid *g = grid();
    QHeaderView *header = g->horizontalHeader();
    const int column = g->columnOfField(field);
    // Clicks 10 pixels into the column's section, at half the header's height. Section positions
    // are in header-viewport coordinates.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
}

QStringList MasterDataFixture::enabledButtons() const
{
    QStringList names;
    // This order is the order used by the `Buttons` lists. For example, in browse mode with rows
    // the result equals `Buttons::BrowseWithRows`.
    for (const char *name : {"BtnToevoegen1", "BtnVerwijderen1", "BtnOpslaan1", "BtnAnnuleren1", "BtnWijzigen1"})
        if (button(name)->isEnabled())
            names << name;
    return names;
}

QStringList MasterDataFixture::listedNames() const
{
    QStringList names;
    const Statement &list = grid()->statement();
    // The column index comes from the grid's statement, by field name, rather than from the
    // member's `columns` list.
    const int column = list.columnIndex(m.nameField);
    for (int row = 0; row < list.recordCount(); ++row)
        names << list.value(row, column).toString();
    return names;
}

QString MasterDataFixture::currentName() const
{
    const Statement &list = grid()->statement();
    // With no rows it returns a null QString instead of reading a field.
    return list.isEmpty() ? QString() : list.text(m.nameField);
}

QString MasterDataFixture::storedName(int key)
{
    return stored(m.nameField, key).toString();
}

QVariant MasterDataFixture::stored(const QString &field, int key)
{
    // The first `arg` fills %1 to %3 and the second fills %4. For example, klanten and key 5 give
    // "select Klnt_naam_org from klanten where Klnt_seqnr = 5".
    return db.value(QStringLiteral("select %1 from %2 where %3 = %4").arg(field, m.name, m.keyField).arg(key));
}

int MasterDataFixture::rows()
{
    return db.count(m.name);
}
