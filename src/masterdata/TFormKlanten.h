#pragma once

#include "MaintenanceWindow.h"

// The customers window: the organisations hours are booked for, each with only a name.
class TFormKlanten : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit TFormKlanten(Shell &shell);

private:
    void addUpdateLines(Statement &statement, int key) override;
    void addInsertLines(Statement &statement) override;

    QLineEdit *Edit1;
};
