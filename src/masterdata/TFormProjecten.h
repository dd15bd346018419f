#pragma once

#include "MaintenanceWindow.h"

// The projects window: the projects hours are booked on, each with a name and whether it is still active
// (only active projects are offered for new hours).
class TFormProjecten : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit TFormProjecten(Shell &shell);

private:
    void addUpdateLines(Statement &statement, int key) override;
    void addInsertLines(Statement &statement) override;

    QLineEdit *Edit1;
    QCheckBox *CheckBox1;
};
