#pragma once

#include "ChildWindow.h"
#include "SearchKind.h"
#include "Statement.h"

#include <QPointer>

class DataGrid;
class PickTarget;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

// The search and pick dialog: lists the customers, projects, activities or users that match a filter and
// hands the pick to the hour registration window. It is not modal; while it is open, a new search reuses it.
class TFormZoeken : public ChildWindow
{
    Q_OBJECT

public:
    explicit TFormZoeken(Shell &shell);

    // Shows the dialog of `shell` (creating, placing and translating it when there is none), makes it search
    // `kind` for `owner` (a window that is a PickTarget) and returns it. A search with exactly one result picks
    // it and closes the dialog.
    static TFormZoeken *open(Shell &shell, QWidget *owner, SearchKind::Kind kind);

    SearchKind::Kind searchKind() const { return m_kind.kind(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void SpeedButton1Click();
    void BitBtn1Click();
    // Closes without a pick; the focus goes back to where it was in the owner.
    void cancel();
    PickTarget *owner() const;
    void Edit1Change();
    void Timer1Timer();

    Statement ZQuery1;
    SearchKind m_kind{SearchKind::Customers};
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_ownerFocus;

    QLabel *Label1;
    QLineEdit *Edit1;
    QToolButton *SpeedButton1;
    QLabel *Label3;
    DataGrid *DBGrid1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QTimer *Timer1;
};
