#pragma once

#include "FakeMessageService.h"
#include "MaintenanceWindow.h"
#include "TestDatabase.h"
#include "WindowTestShell.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class DataGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;

// One of the four maintenance windows as the shared tests see it.
struct Member
{
    QString name; // the table
    std::function<MaintenanceWindow *(Shell &)> create;
    QString keyField;
    QString nameField;
    int nameLength;
    QString missingMessage;
    // Beeps before the question "Zeker weten?" is shown (the question's own beep not counted).
    int beepsBeforeQuestion;
    // Statements that add a row referring to row "%1", one per delete guard, in the guards' order.
    QStringList references;
    // Adds a row named %1 (a quoted literal); %2 is a number that keeps the row's other values unique, %3 the
    // scrambled password "pw" + that number.
    QString insertRow;
    // Fills the entries a save needs besides the name; `unique` keeps them apart from other rows'.
    std::function<void(QWidget *, int unique)> completeEntries;
    // The fields of the grid's columns, left to right.
    QStringList columns;
    // The flag each check box stores: CheckBox1, CheckBox2, ...
    QStringList boxFields;

    // A statement adding a row named `rowName` whose other values are unique.
    QString insertSql(const QString &rowName) const;
};

const QList<Member> &members();
const Member &member(const QString &name);

// A maintenance window on a fresh test database, shown, with messages going to a fake service.
class MasterDataFixture
{
public:
    explicit MasterDataFixture(const QString &memberName, int language = 1);
    ~MasterDataFixture();

    const Member &m;
    TestDatabase db;
    FakeMessageService messages;
    WindowTestShell shell;

    // Adds a row with `name` directly in the database and returns its key.
    int addRow(const QString &name);
    void emptyTable();
    // Creates and shows the window (after the rows are in place).
    MaintenanceWindow *open();
    MaintenanceWindow *window() const { return m_window; }

    QPushButton *button(const QString &name) const;
    QLineEdit *edit(const QString &name) const;
    QCheckBox *box(const QString &name) const;
    DataGrid *grid() const;

    void click(const QString &buttonName);
    // Types `text` into an entry field, after emptying it.
    void type(const QString &editName, const QString &text);
    // Clicks a check box on its indicator, as a user does.
    void clickBox(const QString &boxName);
    void clickRow(int row);
    void clickTitle(const QString &field);

    // The enabled buttons, in their order on the window.
    QStringList enabledButtons() const;
    // The name column of the list, in the grid's order.
    QStringList listedNames() const;
    // The name of the grid's current row, or "" when there is none.
    QString currentName() const;
    // The name stored for `key`, read back from the database.
    QString storedName(int key);
    QVariant stored(const QString &field, int key);
    int rows();

private:
    QPointer<MaintenanceWindow> m_window;
};

// Enabled buttons of each state.
namespace Buttons {
inline const QStringList BrowseWithRows{"BtnToevoegen1", "BtnVerwijderen1", "BtnWijzigen1"};
inline const QStringList BrowseEmpty{"BtnToevoegen1"};
inline const QStringList Adding{"BtnOpslaan1", "BtnAnnuleren1"};
inline const QStringList Changing{"BtnAnnuleren1"};
inline const QStringList Modified{"BtnOpslaan1", "BtnAnnuleren1"};
} // namespace Buttons
