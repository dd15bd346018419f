#include "TFormAanmelden.h"

#include "ApplicationLook.h"
#include "HandlerGuard.h"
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
    : ChildWindow(shell, QStringLiteral("FormAanmelden"), QStringLiteral("Aanmelden"), QSize(440, 200)),
      ZQueryTemp(shell.connectionName())
{
    shell.attachLog(ZQueryTemp);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("Gebruikersnaam"), frame);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(frame);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    Label2 = new QLabel(QStringLiteral("Wachtwoord"), frame);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(frame);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    ApplicationLook::makePasswordField(Edit2);
    Label2->setBuddy(Edit2);
    CheckBox1 = new QCheckBox(QStringLiteral("Wachtwoord onthouden op deze computer"), frame);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    auto *fields = new QGridLayout(frame);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(CheckBox1, 2, 1);
    fields->setColumnStretch(1, 1);

    BitBtn1 = new QPushButton(QIcon(QStringLiteral(":/icons/buttons/ok.svg")), QStringLiteral("Aanmelden"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QIcon(QStringLiteral(":/icons/buttons/cancel.svg")), QStringLiteral("Annuleren"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, CheckBox1);
    setTabOrder(CheckBox1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    const auto login = HandlerGuard::guarded([this] { BitBtn1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, login);
    connect(Edit1, &QLineEdit::returnPressed, this, login);
    connect(Edit2, &QLineEdit::returnPressed, this, login);
    connect(BitBtn2, &QPushButton::clicked, this, &ChildWindow::closeWindow);
    closeOnEscape();

    FormCreate();
}

void TFormAanmelden::FormCreate()
{
    const Configuration &configuration = shell().configuration();
    if (!configuration.LastUsername.isEmpty())
        Edit1->setText(configuration.LastUsername);
    if (!configuration.LastPassword.isEmpty())
        Edit2->setText(configuration.LastPassword);
    CheckBox1->setChecked(configuration.Rememberpassword);
    Edit1->setFocus();
}

void TFormAanmelden::BitBtn1Click()
{
    bool found = false;
    {
        StatusScope status(shell(), QStringLiteral("aanmelden..."));
        ZQueryTemp.clear();
        ZQueryTemp.add(QStringLiteral("select * from gebruikers"));
        ZQueryTemp.add(QStringLiteral("where Gebr_naam       = ") + QuotedText(Edit1->text()));
        ZQueryTemp.add(QStringLiteral("and   Gebr_wachtwoord = ") +
                       QuotedText(Encrypt(Edit2->text(), Scrambler::UserPasswordKey)));
        ZQueryTemp.open();
        if (ZQueryTemp.recordCount() == 1) {
            found = true;
            CurrentUser &user = shell().currentUser();
            user.name = ZQueryTemp.text(QStringLiteral("Gebr_naam"));
            user.key = ZQueryTemp.integer(QStringLiteral("Gebr_seqnr"));
            user.isManager = ZQueryTemp.integer(QStringLiteral("Gebr_appbeh")) != 0;
            user.isMainUser = ZQueryTemp.integer(QStringLiteral("Gebr_hoofdgebr")) != 0;
        }
        ZQueryTemp.close();
    }
    if (!found) {
        shell().ShowDialog(QStringLiteral("Gebruikersnaam of wachtwoord onjuist."), Shell::Error);
        Edit1->setFocus();
        return;
    }

    shell().RefreshStatusBar();
    Configuration &configuration = shell().configuration();
    configuration.LastUsername = Edit1->text();
    configuration.Rememberpassword = CheckBox1->isChecked();
    configuration.LastPassword = CheckBox1->isChecked() ? Edit2->text() : QString();
    shell().SaveConfiguration();
    shell().SetActionState(QStringLiteral("on"));
    closeWindow();
}
