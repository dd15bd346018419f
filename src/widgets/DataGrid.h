#pragma once

#include "GridColumn.h"
#include "StatementModel.h"

#include <QTableView>

class Statement;

// The program's grid over the rows of a statement: read-only, whole-row selection, a row indicator,
// resizable columns and light yellow when usable. The statement's cursor is the grid's current row: a click
// moves the cursor, and code that moves the cursor calls showCurrentRow(). currentRowChanged is the
// window's "data changed" event; while updates are suspended it is held back and sent once on resume.
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    enum class TitleStyle { Normal, Bold, BoldItalic };

    DataGrid(Statement &statement, QList<GridColumn> columns, StatementModel::Translator translate,
             QWidget *parent = nullptr);

    Statement &statement() const { return m_statement; }
    StatementModel *statementModel() const { return m_model; }

    // Closes and opens the statement through `reopen` and shows the new rows with the statement's current
    // row (the first after an opening) selected.
    void reload(const std::function<void()> &reopen);
    // Reopens the statement with its present text (so the order stays), walks the cursor from the first row
    // to the row whose `keyField` equals `key` (or to the end when there is none), and reports that row once.
    void requeryOnKey(const std::function<void()> &reopen, const QString &keyField, qint64 key);
    // Selects the statement's current row and reports it (unless updates are suspended).
    void showCurrentRow();
    void settleLayout();
    void updateCurrentRow();

    void suspendUpdates();
    void resumeUpdates();
    bool updatesSuspended() const { return m_suspended > 0; }

    // Locked: disabled, button-face background, no highlighted row. Unlocked: usable, light yellow, the
    // selected row highlighted also without focus.
    void setLocked(bool locked);
    bool isLocked() const { return !isEnabled(); }

    // Widens every column whose (translated) title does not fit, measured in the bold italic of a sorted
    // column so that sorting never changes the widths. With `yieldingField`, what the columns then need beyond
    // the grid's width is taken from that column, as far as its own title allows.
    void fitColumnsToTitles(const QString &yieldingField = QString());

    void setTitleStyle(int column, TitleStyle style);
    TitleStyle titleStyle(int column) const;
    // The column showing `field` (compared without regard to case, as statement fields are), or -1.
    int columnOfField(const QString &field) const;

signals:
    // The current row (-1 for an empty list) after a click, a reload or a resume.
    void currentRowChanged(int row);
    void titleClicked(int column);
    // A double-click anywhere in the list's area, on a row or in the empty part below the rows; a window acts
    // on the current row. (Qt's doubleClicked comes only for a double-click on a row.)
    void listDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void selectionMoved(const QModelIndex &current);
    void report();

    Statement &m_statement;
    StatementModel *m_model;
    QVector<TitleStyle> m_titleStyles;
    int m_suspended = 0;
    bool m_selecting = false;
};

// Holds a grid's updates for the length of a scope.
class GridUpdatesSuspended
{
public:
    explicit GridUpdatesSuspended(DataGrid *grid) : m_grid(grid) { m_grid->suspendUpdates(); }
    ~GridUpdatesSuspended() { m_grid->resumeUpdates(); }
    GridUpdatesSuspended(const GridUpdatesSuspended &) = delete;
    GridUpdatesSuspended &operator=(const GridUpdatesSuspended &) = delete;

private:
    DataGrid *m_grid;
};
