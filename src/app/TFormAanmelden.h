#pragma once

#include "ChildWindow.h"
#include "Statement.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window: checks a name and password against the users table, records the user and the user's
// rights in the main window and remembers the name (and on request the password) in the settings.
class TFormAanmelden : public ChildWindow
{
    Q_OBJECT

public:
    explicit TFormAanmelden(Shell &shell);

    void BitBtn1Click();

private:
    void FormCreate();

    QLabel *Label1;
    QLineEdit *Edit1;
    QLabel *Label2;
    QLineEdit *Edit2;
    QCheckBox *CheckBox1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    Statement ZQueryTemp;
};
