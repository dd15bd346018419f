#pragma once

#include "ChildWindow.h"
#include "Statement.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window: checks a name and password against the users table, records the user and the user's
// rights in the main window and remembers the name (and on request the password) in the settings. With personal
// server accounts (secure team mode) the server checks the name and password, asks for a new password when the
// one given was a one-time password, and the password is never remembered.
class TFormAanmelden : public ChildWindow
{
    Q_OBJECT

public:
    explicit TFormAanmelden(Shell &shell);

    void BitBtn1Click();

private:
    void FormCreate();
    // Shows or hides the fields of a new password (the window grows to hold them).
    void showNewPassword(bool shown);
    // Logs the person in to the server with their own account, first setting the new password they chose when
    // the server asked for one; false when that did not succeed (the person was told why).
    bool connectPerson();

    static constexpr int Width = 440;
    static constexpr int Height = 200;

    QLabel *Label1;
    QLineEdit *Edit1;
    QLabel *Label2;
    QLineEdit *Edit2;
    QCheckBox *CheckBox1;
    QLabel *Label3;
    QLineEdit *Edit3;
    QLabel *Label4;
    QLineEdit *Edit4;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    Statement ZQueryTemp;
    bool m_personal = false;
    bool m_choosingPassword = false;
};
