#pragma once

#include "ChildWindow.h"
#include "Statement.h"

class DataGrid;
class QLabel;
class QPushButton;
class ShownWeek;
class WeekChooser;

// For managers: who has not filled in a week. Every user whose counted hours of the chosen week stay below forty,
// with the hours of each day, the week's total and the shortfall, the largest shortfall first. The previous week
// is chosen at first, since on Monday one looks at the week that has just ended. A double click or Enter on a
// row shows that user's week in the hour window.
class TFormOntbrekendeUren : public ChildWindow
{
    Q_OBJECT

public:
    explicit TFormOntbrekendeUren(Shell &shell);

    const ShownWeek &week() const;
    // The rows shown.
    const Statement &list() const { return ZQuery1; }

private:
    void createControls();
    void connectHandlers();
    // Reads the chosen week's counted hours of every user anew and lists those short of forty.
    void BtnVernieuwen1Click();
    // Shows the current row's user and the chosen week in the hour window.
    void DBGrid1DblClick();

    // The reading of the week's counted entries.
    Statement ZQueryTemp;
    // The rows worked out from it, which the grid shows.
    Statement ZQuery1;

    WeekChooser *m_weekChooser;
    QPushButton *BtnVernieuwen1;
    QLabel *Label7;
    DataGrid *DBGrid1;
};
