#pragma once

#include "ChildWindow.h"
#include "Statement.h"

class EntryFile;
class PeriodBox;
class QPushButton;
class UserChoiceBox;

// "Alle uren exporteren": every hour entry of a period, of one user or of all, one row each, to a spreadsheet or
// a CSV file. A user without the rights of a main user or an application manager exports only their own entries.
class TFormUrenExporteren : public ChildWindow
{
    Q_OBJECT

public:
    explicit TFormUrenExporteren(Shell &shell);

    static const QString ExportedMessage;
    static const QString ExportedWithEmptyDurationsMessage;
    static const QString ExportedWithMoreEmptyDurationsMessage;

private:
    void FormCreate();
    QPushButton *button(const QString &name, const QString &icon, const QString &text);
    // The one handler of both buttons, told apart by `pressed`.
    void BtnExportClick(QPushButton *pressed);

    Statement ZQuery1;
    Statement ZQueryTemp;

    PeriodBox *GroupBox1 = nullptr;
    UserChoiceBox *GroupBox2 = nullptr;
    QPushButton *BtnExcel = nullptr;
    QPushButton *BtnCsv = nullptr;
};
