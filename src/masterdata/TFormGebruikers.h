#pragma once

#include "MaintenanceWindow.h"

// The users window: who may log in, with a password and the two rights. The password is stored scrambled
// and shown as "#" characters; no two users share a name or a password.
class TFormGebruikers : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit TFormGebruikers(Shell &shell);

private:
    bool furtherCheck() override;
    void addUpdateLines(Statement &statement, int key) override;
    void addInsertLines(Statement &statement) override;
    QString storedPassword() const;

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox1;
};
