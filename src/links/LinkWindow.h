#pragma once

#include "ChildWindow.h"
#include "DataGrid.h"
#include "LinkStatements.h"
#include "LinkWindowDescription.h"
#include "Statement.h"

#include <QStringList>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QToolButton;

// A window that links items to an owner: the owner is chosen at the top, the left list shows the items not
// linked to it and the right list the linked ones. The arrow buttons between the lists and a double-click
// in a list link or unlink the current item, or all items one at a time; a click on a column title sorts
// that list. Every change is one statement that takes effect at once, after which both lists are read
// again, so they always show what is stored.
class LinkWindow : public ChildWindow
{
    Q_OBJECT

public:
    LinkWindow(Shell &shell, LinkWindowDescription description);
    ~LinkWindow() override;

    const LinkWindowDescription &description() const { return m_description; }

    void FormCreate();
    void ComboBox1Change();
    void OpenNotLinked();
    void OpenLinked();
    void UpdateLinkButtons();
    void DBGrid1TitleClick(int column);
    void DBGrid2TitleClick(int column);
    // Links the current item of the left list.
    void DBGrid1DblClick();
    // Unlinks the current item of the right list.
    void DBGrid2DblClick();
    // Links every item of the left list, in its present order.
    void SpeedButton2Click();
    // Unlinks every item of the right list, in its present order.
    void SpeedButton4Click();

protected:
    bool event(QEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    QToolButton *arrowButton(const char *name, const char *icon, const QString &hint, int top);
    // The key of the chosen owner; none when the owner list is empty.
    std::optional<qint64> ownerKey() const;
    void openItems(DataGrid *grid, Statement &query, QString &sortKey, bool linkedItems);
    // Puts the statement of a list in `query`; false when there is no owner, and so nothing to list.
    bool prepareItems(Statement &query, QString &sortKey, bool linkedItems);
    // Sets the sort key and the title styles for a click on the title of `column`.
    void sortOnTitle(DataGrid *grid, QString &sortKey, int column);
    enum class LinkChange { Link, Unlink };
    // Runs an insert or delete, then reads both lists again, also when the statement failed, so that the
    // lists show what is stored before the failure is reported. A link refused because the pair is already
    // stored is no failure.
    void changeLink(const QStringList &lines, LinkChange change);
    // Repeats `step` on the first row of `query` until the list is empty, at most once per row it had at
    // the start: a statement that silently changes nothing cannot keep the loop going.
    void forEveryRow(Statement &query, void (LinkWindow::*step)());

    const LinkWindowDescription m_description;
    const LinkStatements m_statements;

    Statement ZQuery1;
    Statement ZQuery2;
    Statement ZQueryTemp;
    QStringList OwnerKeys;
    QString m_notLinkedSort;
    QString m_linkedSort;

    QFrame *Panel1 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    DataGrid *DBGrid1 = nullptr;
    DataGrid *DBGrid2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
};
