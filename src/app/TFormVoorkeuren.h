#pragma once

#include "ChildWindow.h"
#include "Statement.h"

class QComboBox;
class QLabel;
class QPushButton;

// The preferences window: the interface language, chosen from the languages of the translation table and
// stored in the settings. A new language applies to windows opened afterwards.
class TFormVoorkeuren : public ChildWindow
{
    Q_OBJECT

public:
    explicit TFormVoorkeuren(Shell &shell);

    void BitBtn1Click();
    void BitBtn2Click();

private:
    void FormCreate();

    QLabel *Label1;
    QComboBox *ComboBox1;
    QLabel *Label2;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    Statement ZQueryTemp;
};
