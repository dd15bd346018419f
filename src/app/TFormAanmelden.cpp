/*
 * Login window with fields for name and password, a remember option, and two new-password rows
 * shown only when an expired password must be replaced. With personal server accounts a login
 * first connects as the person through the shell, replacing an expired password when needed. It
 * then looks up the user row by name alone. Otherwise it looks up the name together with the
 * scrambled password. A single matching row fills the shell's current user; the window then saves
 * the last name and, where allowed, the password, enables the actions and closes.
 */
#include "TFormAanmelden.h"

#include "ApplicationLook.h"
#include "HandlerGuard.h"
#include "PictureIcon.h"
#include "Scrambler.h"
#include "Shell.h"
#include "SqlValues.h"
#include "StatusScope.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using SqlValues::QuotedText;

TFormAanmelden::TFormAanmelden(Shell &shell)
    : ChildWindow(shell, QStringLiteral("FormAanmelden"), QStringLiteral("Aanmelden"), QSize(Width, Height)),
      ZQueryTemp(shell.connectionName())
{
    // The query's statements go to the shell's log.
    shell.attachLog(ZQueryTemp);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setFrameShape(QFrame::StyledPanel);
    // Column 0 holds the labels and column 1 the edits.
    auto *fields = new QGridLayout(frame);
    // A text field with its label in front of it, on a row of its own.
    const auto field = [&](QLabel *&label, const char *labelName, const QString &text, QLineEdit *&edit,
                           const char *editName, int row) {
        label = new QLabel(text, frame);
        label->setObjectName(QString::fromLatin1(labelName));
        edit = new QLineEdit(frame);
        edit->setObjectName(QString::fromLatin1(editName));
        label->setBuddy(edit);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
    };
    // Rows 0 and 1 hold name and password, row 2 the checkbox under the fields, and rows 3 and 4
    // the new password.
    field(Label1, "Label1", QStringLiteral("Gebruikersnaam"), Edit1, "Edit1", 0);
    field(Label2, "Label2", QStringLiteral("Wachtwoord"), Edit2, "Edit2", 1);
    ApplicationLook::makePasswordField(Edit2);
    CheckBox1 = new QCheckBox(QStringLiteral("Wachtwoord onthouden op deze computer"), frame);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    fields->addWidget(CheckBox1, 2, 1);
    // A person's own new password, asked for when the server says the password they logged in with must be changed.
    field(Label3, "Label3", QStringLiteral("Nieuw wachtwoord"), Edit3, "Edit3", 3);
    ApplicationLook::makePasswordField(Edit3);
    field(Label4, "Label4", QStringLiteral("Nieuw wachtwoord herhalen"), Edit4, "Edit4", 4);
    ApplicationLook::makePasswordField(Edit4);
    // Only the edit column stretches when the frame is wider than its contents.
    fields->setColumnStretch(1, 1);

    BitBtn1 = new QPushButton(PictureIcon::button(QStringLiteral("ok")), QStringLiteral("Aanmelden"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // As the default button it is pressed by Enter anywhere in the window.
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(PictureIcon::button(QStringLiteral("cancel")), QStringLiteral("Annuleren"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // The tab order follows the rows, including the new-password rows that are usually hidden.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, CheckBox1);
    setTabOrder(CheckBox1, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    // One guarded handler serves the button and Return in each of the four fields.
    const auto login = HandlerGuard::guarded([this] { BitBtn1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, login);
    connect(Edit1, &QLineEdit::returnPressed, this, login);
    connect(Edit2, &QLineEdit::returnPressed, this, login);
    connect(Edit3, &QLineEdit::returnPressed, this, login);
    connect(Edit4, &QLineEdit::returnPressed, this, login);
    // Cancel closes the window without touching the configuration.
    connect(BitBtn2, &QPushButton::clicked, this, &ChildWindow::closeWindow);
    closeOnEscape();

    // Runs last because it fills controls that must already exist.
    FormCreate();
}

void TFormAanmelden::FormCreate()
{
    const Configuration &configuration = shell().configuration();
    if (!configuration.LastUsername.isEmpty())
        Edit1->setText(configuration.LastUsername);
    // A password of the person's own server account is never kept on this computer.
    m_personal = configuration.personalServerAccounts();
    // A remembered password is filled in only when people do not log in with their own server
    // accounts.
    if (!configuration.LastPassword.isEmpty() && !m_personal)
        Edit2->setText(configuration.LastPassword);
    // The hidden checkbox stays unchecked, so BitBtn1Click never stores a password for personal
    // accounts.
    CheckBox1->setChecked(configuration.Rememberpassword && !m_personal);
    CheckBox1->setVisible(!m_personal);
    // The window starts with the new-password rows hidden and at its fixed Height.
    showNewPassword(false);
    Edit1->setFocus();
}

void TFormAanmelden::showNewPassword(bool shown)
{
    // connectPerson() reads this flag to decide whether to replace the password before connecting.
    m_choosingPassword = shown;
    for (QWidget *control : std::initializer_list<QWidget *>{Label3, Edit3, Label4, Edit4})
        control->setVisible(shown);
    // Clearing the fields on each show or hide keeps an earlier new password from being reused.
    Edit3->clear();
    Edit4->clear();
    // The window and its frame, both of a fixed size, grow by the rows shown, and shrink back.
    const int before = height();
    // Showing the rows grows the window to its size hint when that exceeds Height; hiding them
    // returns it to Height. The frame changes by the same difference, for example 60 pixels
    // taller.
    setFixedHeight(shown ? qMax(Height, sizeHint().height()) : Height);
    if (QWidget *frame = parentWidget(); frame && height() != before)
        frame->setFixedHeight(frame->height() + height() - before);
}

bool TFormAanmelden::connectPerson()
{
    // This is the old password until it is replaced below.
    QString password = Edit2->text();
    if (m_choosingPassword) {
        // An empty new password or two different entries stop the login before anything is sent.
        if (Edit3->text().isEmpty() || Edit3->text() != Edit4->text()) {
            shell().ShowDialog(QStringLiteral("Vul twee keer hetzelfde nieuwe wachtwoord in."), Shell::Error);
            Edit3->setFocus();
            return false;
        }
        // On failure the fields are kept, so the person can try again.
        if (!shell().ReplaceExpiredPassword(Edit1->text(), password, Edit3->text()))
            return false;
        // Edit2 takes the new password, so a later try and the connection below use it; hiding the
        // rows clears Edit3 and Edit4.
        password = Edit3->text();
        Edit2->setText(password);
        showNewPassword(false);
    }
    Shell::PersonLogin answer;
    {
        // The status text covers only the connection and ends before any dialog is shown.
        StatusScope status(shell(), QStringLiteral("aanmelden..."));
        answer = shell().ConnectAs(Edit1->text(), password);
    }
    switch (answer) {
    case Shell::PersonLogin::Connected:
        return true;
    case Shell::PersonLogin::WrongNameOrPassword:
        shell().ShowDialog(QStringLiteral("Gebruikersnaam of wachtwoord onjuist."), Shell::Error);
        Edit1->setFocus();
        return false;
    case Shell::PersonLogin::PasswordExpired:
        // Shows the new-password rows before the dialog, so the next click replaces the password
        // first.
        showNewPassword(true);
        shell().ShowDialog(QStringLiteral("Uw wachtwoord was eenmalig. Kies een eigen wachtwoord, vul het twee keer in "
                                          "en meld u aan."),
                           Shell::Information);
        Edit3->setFocus();
        return false;
    // Failed returns false without a message from this window.
    case Shell::PersonLogin::Failed:
        break;
    }
    return false;
}

void TFormAanmelden::BitBtn1Click()
{
    // With an account of their own, the server checks the person's name and password itself; the user row of that
    // name holds the rights, and no password in any form goes into a statement or its log.
    if (m_personal && !connectPerson())
        return;
    bool found = false;
    {
        StatusScope status(shell(), QStringLiteral("aanmelden..."));
        ZQueryTemp.clear();
        ZQueryTemp.add(QStringLiteral("select * from gebruikers"));
        ZQueryTemp.add(QStringLiteral("where Gebr_naam       = ") + QuotedText(Edit1->text()));
        // For personal accounts the server has already checked the password, so the statement
        // holds none.
        if (!m_personal)
            ZQueryTemp.add(QStringLiteral("and   Gebr_wachtwoord = ") +
                           QuotedText(Encrypt(Edit2->text(), Scrambler::UserPasswordKey)));
        ZQueryTemp.open();
        // Both zero and several matching rows count as a wrong name or password.
        if (ZQueryTemp.recordCount() == 1) {
            found = true;
            CurrentUser &user = shell().currentUser();
            user.name = ZQueryTemp.text(QStringLiteral("Gebr_naam"));
            user.key = ZQueryTemp.integer(QStringLiteral("Gebr_seqnr"));
            user.isManager = ZQueryTemp.integer(QStringLiteral("Gebr_appbeh")) != 0;
            user.isMainUser = ZQueryTemp.integer(QStringLiteral("Gebr_hoofdgebr")) != 0;
        }
        // The query is closed before any dialog, whatever the outcome.
        ZQueryTemp.close();
    }
    if (!found) {
        shell().ShowDialog(QStringLiteral("Gebruikersnaam of wachtwoord onjuist."), Shell::Error);
        Edit1->setFocus();
        return;
    }

    // The status bar is refreshed only after the current user has been filled in.
    shell().RefreshStatusBar();
    Configuration &configuration = shell().configuration();
    configuration.LastUsername = Edit1->text();
    configuration.Rememberpassword = CheckBox1->isChecked();
    // The password is stored only when the box is checked and no personal account is used;
    // otherwise an empty string replaces any stored one.
    configuration.LastPassword = CheckBox1->isChecked() && !m_personal ? Edit2->text() : QString();
    shell().SaveConfiguration();
    // Enables the program's actions now that a user is logged in.
    shell().SetActionState(QStringLiteral("on"));
    closeWindow();
}
