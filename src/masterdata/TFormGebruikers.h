#pragma once

#include "MaintenanceWindow.h"

// The users window: who may log in, with a password and the two rights. The password is stored scrambled
// and shown as "#" characters; no two users share a name or a password. With personal server accounts (secure
// team mode) each user's account on the server is made, renamed, given a new one-time password and removed with
// the user, and the server alone keeps the passwords.
class TFormGebruikers : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit TFormGebruikers(Shell &shell);

private:
    bool furtherCheck() override;
    void addUpdateLines(Statement &statement, int key) override;
    void addInsertLines(Statement &statement) override;
    bool rowInserted(int key) override;
    bool changing() override;
    void changed(bool written) override;
    void rowDeleted(const UnchangedRow &deleted) override;
    QString storedPassword() const;
    // Tells the person the server's refusal `serverText` for the account `name`; false when there is none.
    bool refused(const QString &serverText, const QString &name);

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox1;
    bool m_accounts = false;
    QString m_renamedFrom;
};
