/*
 * Lays out the database settings window and moves values between it and the shell's configuration.
 * FormCreate fills the fields when the window is built. The test button probes the entered values
 * without storing them. The save button writes every field back, saves the configuration file and
 * closes the window. The file chooser is the only way to change the local path, because its field
 * is read-only. Each button handler except cancel is wrapped by HandlerGuard; cancel and Escape
 * close without touching the configuration.
 */
#include "TFormDatabase.h"

#include "ApplicationLook.h"
#include "ConnectionProbe.h"
#include "HandlerGuard.h"
#include "MessageService.h"
#include "PictureIcon.h"
#include "Shell.h"
#include "StatusScope.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

TFormDatabase::TFormDatabase(Shell &shell)
    : ChildWindow(shell, QStringLiteral("FormDatabase"), QStringLiteral("Database"), QSize(500, 290))
{
    GroupBox1 = new QGroupBox(QStringLiteral("Lokale database"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label5 = new QLabel(QStringLiteral("Databasebestand"), GroupBox1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Edit5 = new QLineEdit(GroupBox1);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    // The path is only changed through the file chooser.
    Edit5->setReadOnly(true);
    ApplicationLook::setEntryLocked(Edit5, false, true);
    Label5->setBuddy(Edit5);
    SpeedButton1 = new QToolButton(GroupBox1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Databasebestand kiezen"));
    auto *local = new QGridLayout(GroupBox1);
    local->addWidget(Label5, 0, 0);
    local->addWidget(Edit5, 0, 1);
    local->addWidget(SpeedButton1, 0, 2);
    local->setColumnStretch(1, 1);

    GroupBox2 = new QGroupBox(QStringLiteral("Externe database"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // The grid is kept in a member so that addServerField can add rows to it after the group is
    // built.
    m_serverFields = new QGridLayout(GroupBox2);
    m_serverFields->setColumnStretch(1, 1);
    // Rows 0 to 3 become Label6/Edit6 up to Label9/Edit9, the numbering the field members follow.
    Edit6 = addServerField(0, QStringLiteral("Server adres"));
    Edit7 = addServerField(1, QStringLiteral("Database naam"));
    Edit8 = addServerField(2, QStringLiteral("Gebruikersnaam"));
    Edit9 = addServerField(3, QStringLiteral("Wachtwoord"));
    ApplicationLook::makePasswordField(Edit9);

    // Which of the two the program uses from its next start on.
    Label10 = new QLabel(QStringLiteral("In gebruik"), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    RadioButton1 = new QRadioButton(QStringLiteral("Lokale database"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Externe database"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto *inUse = new QHBoxLayout;
    inUse->addWidget(Label10);
    inUse->addWidget(RadioButton1);
    inUse->addWidget(RadioButton2);
    inUse->addStretch();

    BitBtn3 = new QPushButton(PictureIcon::button(QStringLiteral("test")), QStringLiteral("Test"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn1 = new QPushButton(PictureIcon::button(QStringLiteral("save")), QStringLiteral("Opslaan"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(PictureIcon::button(QStringLiteral("cancel")), QStringLiteral("Annuleren"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(inUse);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(SpeedButton1, &QToolButton::clicked, this, HandlerGuard::guarded([this] { SpeedButton1Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, HandlerGuard::guarded([this] { BitBtn3Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, HandlerGuard::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &ChildWindow::closeWindow);
    closeOnEscape();

    // Runs last, once all the fields exist, so the configuration values have somewhere to go.
    FormCreate();
}

QLineEdit *TFormDatabase::addServerField(int row, const QString &caption)
{
    // Offsets the row by 6 so the object names continue after Label5/Edit5 of the local group: row
    // 2 gives Label8 and Edit8.
    const int number = row + 6;
    auto *label = new QLabel(caption, GroupBox2);
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    auto *edit = new QLineEdit(GroupBox2);
    edit->setObjectName(QStringLiteral("Edit%1").arg(number));
    label->setBuddy(edit);
    m_serverFields->addWidget(label, row, 0);
    m_serverFields->addWidget(edit, row, 1);
    return edit;
}

void TFormDatabase::FormCreate()
{
    const Configuration &configuration = shell().configuration();
    Edit5->setText(configuration.Databasefile);
    Edit6->setText(configuration.Hostname);
    Edit7->setText(configuration.Catalog);
    Edit8->setText(configuration.Username);
    Edit9->setText(configuration.Password);
    (configuration.ExternalDatabase ? RadioButton2 : RadioButton1)->setChecked(true);
}

void TFormDatabase::SpeedButton1Click()
{
    // The dialog starts from the current path and offers only files matching the filter; its
    // caption is translated through the shell.
    const QString chosen = MessageService::instance().openFileName(shell().Translate(QStringLiteral("Databasebestand")),
                                                                   Edit5->text(), DatabaseFileFilter);
    // An empty result means the chooser was cancelled, so the old path stays.
    if (!chosen.isEmpty())
        Edit5->setText(chosen);
}

void TFormDatabase::BitBtn3Click()
{
    bool localOk = false;
    bool externalOk = false;
    {
        // An unreachable server can hold the window for a few seconds.
        StatusScope status(shell(), QStringLiteral("verbindingen testen..."));
        // The status text and the wait cursor live only inside this block, so both are gone before
        // any message box appears. The scope guard restores the cursor even when a probe throws.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        // Both probes use the values as typed, not the saved ones, so settings can be tried before
        // saving. The certificate authority comes from the saved configuration because the window
        // has no field for it.
        localOk = ConnectionProbe::localReachable(Edit5->text());
        externalOk = ConnectionProbe::externalReachable(
            {Edit6->text(), Edit7->text(), Edit8->text(), Edit9->text(), shell().configuration().SslCa});
    }
    // Success needs both connections to work, even though only one of them is in use.
    if (localOk && externalOk) {
        // ShowDialog beeps and translates on its own, so the success text is passed untranslated.
        shell().ShowDialog(QStringLiteral("Alle database verbindingen zijn OK."), Shell::Information);
        return;
    }
    // The two sentences are translated one by one and shown together, each on a line of its own.
    QStringList failures;
    if (!localOk)
        failures << shell().Translate(QStringLiteral("Kan geen verbinding maken met de lokale database."));
    if (!externalOk)
        failures << shell().Translate(QStringLiteral("Kan geen verbinding maken met de externe database."));
    MessageService &messages = MessageService::instance();
    // The failure path beeps and shows the message directly, since the joined text is already
    // translated.
    messages.beep();
    messages.show(MessageService::Kind::Error, failures.join(QLatin1Char('\n')));
}

void TFormDatabase::BitBtn1Click()
{
    // Every field is copied back, including unchanged ones. Nothing is validated here, so an empty
    // path or host is stored as it is.
    Configuration &configuration = shell().configuration();
    configuration.Databasefile = Edit5->text();
    configuration.Hostname = Edit6->text();
    configuration.Catalog = Edit7->text();
    configuration.Username = Edit8->text();
    configuration.Password = Edit9->text();
    configuration.ExternalDatabase = RadioButton2->isChecked();
    // In the main window a failed save shows its own error message; this window closes either way.
    shell().SaveConfiguration();
    closeWindow();
}
