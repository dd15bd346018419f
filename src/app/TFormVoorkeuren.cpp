#include "TFormVoorkeuren.h"

#include "ApplicationLook.h"
#include "HandlerGuard.h"
#include "PictureIcon.h"
#include "Shell.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormVoorkeuren::TFormVoorkeuren(Shell &shell)
    : ChildWindow(shell, QStringLiteral("FormVoorkeuren"), QStringLiteral("Voorkeuren"), QSize(460, 150)),
      ZQueryTemp(shell.connectionName())
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("Taal"), frame);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(frame);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The language names are data: each is shown in its own language.
    ComboBox1->setProperty("tag", -1);
    ApplicationLook::setEntryLocked(ComboBox1, false, true);
    // A drop-down list without typing paints its face in the button colour.
    ApplicationLook::makeLightYellow(ComboBox1);
    Label1->setBuddy(ComboBox1);
    Label2 = new QLabel(QStringLiteral("Herstart het programma na het wijzigen van de taalinstelling."), frame);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);

    auto *fields = new QGridLayout(frame);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(Label2, 1, 0, 1, 2);
    fields->setColumnStretch(1, 1);

    BitBtn1 = new QPushButton(PictureIcon::button(QStringLiteral("apply")), QStringLiteral("Toepassen"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(PictureIcon::button(QStringLiteral("ok")), QStringLiteral("OK"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    BitBtn3 = new QPushButton(PictureIcon::button(QStringLiteral("cancel")), QStringLiteral("Annuleren"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, HandlerGuard::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, HandlerGuard::guarded([this] { BitBtn2Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, &ChildWindow::closeWindow);
    closeOnEscape();

    FormCreate();
}

void TFormVoorkeuren::FormCreate()
{
    // The header row names the languages, one column each after SeqNr.
    ZQueryTemp.clear();
    ZQueryTemp.add(QStringLiteral("select * from app_lang order by SeqNr limit 1"));
    ZQueryTemp.open();
    for (int i = 1; i < ZQueryTemp.columnCount(); ++i)
        ComboBox1->addItem(ZQueryTemp.text(QStringLiteral("Lang%1").arg(i)));
    ZQueryTemp.close();
    // A language the table does not offer (a hand-edited setting) leaves the list without a selection.
    ComboBox1->setCurrentIndex(shell().configuration().Language - 1);
    ComboBox1->setFocus();
}

void TFormVoorkeuren::BitBtn1Click()
{
    // Without a selection the program's fallback, the first language, is stored, so the setting always names
    // a language the table offers.
    shell().configuration().Language = qMax(ComboBox1->currentIndex(), 0) + 1;
    shell().SaveConfiguration();
}

void TFormVoorkeuren::BitBtn2Click()
{
    BitBtn1Click();
    closeWindow();
}
