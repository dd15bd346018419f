#pragma once

#include <QString>
#include <QStringList>

class DataGrid;
class QComboBox;
class QToolButton;
class QWidget;

// Works a link window as a user does: through its named controls, the keyboard and the mouse.
class LinkWindowDriver
{
public:
    explicit LinkWindowDriver(QWidget *window) : m_window(window) {}

    QComboBox *owners() const;
    DataGrid *notLinked() const;
    DataGrid *linked() const;
    QToolButton *button(int number) const;

    // Chooses the owner at `index` with the arrow keys, as the user steps through the list.
    void chooseOwner(int index) const;
    void chooseOwner(const QString &name) const;
    void clickRow(DataGrid *grid, int row) const;
    void doubleClickRow(DataGrid *grid, int row) const;
    // Double-clicks the list's empty area below its rows.
    void doubleClickBelowRows(DataGrid *grid) const;
    void clickTitle(DataGrid *grid, const QString &field) const;
    void press(int button) const;

    // The texts of one column in every row of a list, top to bottom.
    static QStringList column(DataGrid *grid, const QString &field);
    // Which of the four buttons are enabled, as "1100" for the first two.
    QString enabledButtons() const;

private:
    QWidget *m_window;
};
