#pragma once

#include "ChildWindow.h"
#include "DataGrid.h"
#include "MaintenanceDescription.h"
#include "Statement.h"
#include "UnchangedRow.h"

#include <QList>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The window that keeps one master table: a grid lists every row, entry fields above it show the current
// row, and five buttons switch between browsing, adding and changing. A save writes one row with an insert
// or update statement and rereads the list on the saved row; a delete asks first and is refused while other
// tables still refer to the row. Each table's window derives from it, adds its entry fields and check boxes
// and writes its own save statements.
class MaintenanceWindow : public ChildWindow
{
    Q_OBJECT

public:
    enum class State { Browse, Adding, Changing, Modified };

    State state() const { return m_state; }
    // The key of the row the entries belong to; 0 for no row or a new one.
    int currentKey() const { return m_currentKey; }
    // The field the list is ordered by, with " DESC" when descending.
    const QString &sortKey() const { return m_sortKey; }

    // A new or changed row not yet saved is saved, thrown away or kept, as the person answers.
    bool mayLeave() override;

protected:
    // How a stored value appears in an entry field, and whether a typed text equals the stored value.
    using ShowValue = std::function<QString(const QVariant &stored)>;
    using SameValue = std::function<bool(const QString &typed, const QVariant &stored)>;

    MaintenanceWindow(Shell &shell, MaintenanceDescription description);

    bool event(QEvent *event) override;

    // Building the entries, in tab order; the member's constructor ends with FormCreate().
    QLineEdit *addEntry(const QString &name, const QRect &geometry, int maxLength, const QString &field);
    // A label for `buddy` from `left` up to just before the buddy, centred on the buddy's line; its text is kept
    // on one line (see ApplicationLook::fitOnOneLine).
    QLabel *addLabel(const QString &text, int left, QWidget *buddy, int right = -1);
    QCheckBox *addCheckBox(const QString &name, const QString &text, const QRect &geometry, const QString &field);
    void setEntryFormat(QLineEdit *entry, ShowValue show, SameValue same);
    void setRequiredEntries(QList<QLineEdit *> entries) { m_required = std::move(entries); }
    void FormCreate();

    // The member's check before writing (after the required entries); shows its own message when it fails.
    virtual bool furtherCheck() { return true; }
    virtual void addUpdateLines(Statement &statement, int key) = 0;
    virtual void addInsertLines(Statement &statement) = 0;
    // The member's part of a write beyond its row (the users' server accounts): after the new row `key` was
    // inserted (false: the member took the row out again and said why; the entries stay as typed); before a
    // change of the current row is written (false: nothing is written), and afterwards, whether it was written or
    // found changed meanwhile; after the row `deleted` (as read) was deleted.
    virtual bool rowInserted(int key)
    {
        Q_UNUSED(key)
        return true;
    }
    virtual bool changing() { return true; }
    virtual void changed(bool written) { Q_UNUSED(written) }
    virtual void rowDeleted(const UnchangedRow &deleted) { Q_UNUSED(deleted) }

    // Opens `lines` on the scratch statement and returns the number of rows.
    int countRows(const QStringList &lines);

    Statement ZQuery1;
    Statement ZQueryTemp;

private:
    struct EntryBinding
    {
        QLineEdit *edit;
        QString field;
        ShowValue show;
        SameValue same;
    };
    struct BoxBinding
    {
        QCheckBox *box;
        QString field;
    };

    QPushButton *addButton(const QString &name, const QString &caption, const QString &icon, int index);
    void fitTranslatedTexts();
    void enterState(State state);
    void LockFields(bool locked);
    void OpenList();
    void Requery();
    // Reads the list again and walks to the row of the current key.
    void reopenOnCurrentKey();
    // The current row of the list as read, to check that it is unchanged when it is written.
    UnchangedRow readRow() const;
    // Adds the conditions of `read` to the update or delete on the scratch statement and runs it; false when
    // it changed nothing because the row was changed or deleted since it was read.
    bool runIfUnchanged(const UnchangedRow &read);
    // Says so and shows the stored state, on the row `key` when it is still there.
    void showChangedMeanwhile(int key);

    void DataSource1DataChange(int row);
    void Edit1Change(QObject *sender);
    bool differsFromRow(QObject *sender) const;
    void BtnToevoegen1Click();
    void BtnWijzigen1Click();
    void BtnAnnuleren1Click();
    void BtnOpslaan1Click();
    void BtnVerwijderen1Click();
    void DBGrid1TitleClick(int column);

    const MaintenanceDescription m_description;
    QFrame *Bevel1;
    QPushButton *BtnToevoegen1;
    QPushButton *BtnVerwijderen1;
    QPushButton *BtnOpslaan1;
    QPushButton *BtnAnnuleren1;
    QPushButton *BtnWijzigen1;
    DataGrid *DBGrid1;
    QList<EntryBinding> m_entries;
    QList<BoxBinding> m_boxes;
    QList<QLineEdit *> m_required;
    QList<QLabel *> m_labels;

    State m_state = State::Browse;
    int m_currentKey = 0;
    QString m_sortKey;
};
