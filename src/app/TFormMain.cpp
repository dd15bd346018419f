#include "TFormMain.h"

#include "InterfaceLanguage.h"
#include "QtMessageService.h"

#include "ActionRights.h"
#include "AfterFirstPaint.h"
#include "BackgroundMdiArea.h"
#include "ChildWindow.h"
#include "Clock.h"
#include "ConfigurationFile.h"
#include "DataPlaces.h"
#include "DatabaseBackup.h"
#include "DatabaseFault.h"
#include "ExpiredPassword.h"
#include "HandlerGuard.h"
#include "HourWindows.h"
#include "LinkWindows.h"
#include "MasterDataWindows.h"
#include "MessageService.h"
#include "MessageText.h"
#include "PictureDrawings.h"
#include "PictureIcon.h"
#include "ReportWindows.h"
#include "SettingsWindows.h"
#include "ShippedTranslations.h"
#include "StartupProblem.h"
#include "StatementError.h"
#include "StatementLog.h"
#include "TDM1.h"
#include "TFormAanmelden.h"
#include "TFormAbout.h"
#include "TranslationTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QSqlError>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

struct ActionDescription
{
    const char *name;
    const char *caption;
    const char *hint;
    const char *icon;
};

// The captions mark with "&" the letter that chooses the item in its menu (Alt and the letter for the menus);
// each language's translation marks a letter of its own.
const ActionDescription actionDescriptions[] = {
    {"Aanmelden", "&Aanmelden", "Aanmelden", "login"},
    {"Afmelden", "A&fmelden", "Afmelden", "logout"},
    {"Rozuvadovazivad", "&Rozuvadovazivad", "Rozuvadovazivad", "hours"},
    {"TimerStarten", "&Timer starten", "Timer starten", "buttons/timer-start"},
    {"TimerStoppen", "Timer st&oppen", "Timer stoppen", "buttons/timer-stop"},
    {"Afsluiten", "Af&sluiten", "Afsluiten", "quit"},
    {"Database", "&Database", "Database", "database"},
    {"Voorkeuren", "&Voorkeuren", "Voorkeuren", "preferences"},
    {"Gebruikers", "&Gebruikers", "Gebruikers", "users"},
    {"Klanten", "&Klanten", "Klanten", "customers"},
    {"Projecten", "&Projecten", "Projecten", "projects"},
    {"Activiteiten", "&Activiteiten", "Activiteiten", "activities"},
    {"GebruikersKlanten", "Koppeling g&ebruikers en klanten", "Koppeling gebruikers en klanten",
     "link-users-customers"},
    {"KlantenProjecten", "Koppeling k&lanten en projecten", "Koppeling klanten en projecten",
     "link-customers-projects"},
    {"ProjectenActiviteiten", "Koppeling p&rojecten en activiteiten", "Koppeling projecten en activiteiten",
     "link-projects-activities"},
    {"UrenPerGebruiker", "Uren per &gebruiker", "Rapportage uren per gebruiker", "report-users"},
    {"UrenPerKlantProject", "Uren per &klant en project", "Rapportage uren per klant en project",
     "report-customers-projects"},
    {"OmzetPerKlantProject", "&Omzet per klant en project", "Rapportage omzet per klant en project", "report-amounts"},
    {"UrenExporteren", "Alle uren &exporteren", "Alle uren exporteren naar een spreadsheet of CSV", "export-entries"},
    {"OntbrekendeUren", "O&ntbrekende uren", "Wie heeft minder dan 40 uur geregistreerd?", "missing-hours"},
    {"About", "&Over dit programma", "Over dit programma", "about"},
};

constexpr int StatusPanelWidth = 250;
constexpr int ToolButtonSize = 55;
constexpr int ToolIconSize = 48;

} // namespace

TFormMain::TFormMain(const QString &configurationPath, QWidget *parent)
    : QMainWindow(parent),
      m_configurationPath(configurationPath.isEmpty() ? ConfigurationFile::besideProgram().path() : configurationPath),
      ZQueryTemp(m_connection.name())
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("VEK Rozuvadovazivad"));
    setWindowIcon(PictureIcon::fromFile(QStringLiteral(":/app.svg")));
    setProperty(TDM1::TagProperty, 0);
    resize(1043, 721);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The icons' drawings of the last start are read instead of drawn again.
    PictureDrawings::shared().setCacheFolder(DataPlaces::userCacheFolder());
    m_mdiArea = new BackgroundMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("Image1"));
    setCentralWidget(m_mdiArea);
    createActions();
    createMenu();
    createToolBar();
    createStatusBar();
    createWindowKeys();

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, HandlerGuard::guarded([this] { Timer1Timer(); }));
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Timer2.setInterval(1000);
    connect(&Timer2, &QTimer::timeout, this, HandlerGuard::guarded([this] { Timer2Timer(); }));

    // The translation module works on the connection; it reads nothing before the start-up timer fires, unless
    // the start-up fails and its message is to be translated.
    DM1 = std::make_unique<TDM1>(m_connection.name());
    FormCreate();
    // Failed actions are told through ShowDialog, translated.
    HandlerGuard::setShell(this);
}

TFormMain::~TFormMain()
{
    PictureDrawings::shared().keep();
    if (HandlerGuard::shell() == this)
        HandlerGuard::setShell(nullptr);
    // Child windows hold statements on the connection; they go first.
    for (const QPointer<QWidget> &child : std::as_const(m_children))
        delete child.data();
}

void TFormMain::createActions()
{
    for (const ActionDescription &d : actionDescriptions) {
        auto *action = new QAction(PictureIcon::fromFile(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(d.icon))),
                                   QString::fromUtf8(d.caption), this);
        action->setObjectName(QString::fromUtf8(d.name));
        action->setToolTip(QString::fromUtf8(d.hint));
        m_actions.insert(action->objectName(), action);
    }
    // The usual keys of a desktop program, shown beside their menu items.
    action(QStringLiteral("Afsluiten"))->setShortcut(QKeySequence::Quit);
    action(QStringLiteral("About"))->setShortcut(QKeySequence::HelpContents);
    connect(action(QStringLiteral("Aanmelden")), &QAction::triggered, this,
            HandlerGuard::guarded([this] { AanmeldenExecute(); }));
    connect(action(QStringLiteral("Afmelden")), &QAction::triggered, this,
            HandlerGuard::guarded([this] { AfmeldenExecute(); }));
    connect(action(QStringLiteral("Afsluiten")), &QAction::triggered, this, &QWidget::close);
    connect(action(QStringLiteral("About")), &QAction::triggered, this,
            HandlerGuard::guarded([this] { AboutExecute(); }));
    connect(action(QStringLiteral("Rozuvadovazivad")), &QAction::triggered, this,
            HandlerGuard::guarded([this] { RozuvadovazivadExecute(); }));
    // The running timer from anywhere: the hour window opens as above and its button is pressed.
    const std::pair<const char *, const char *> timerActions[] = {{"TimerStarten", "BtnStart"},
                                                                  {"TimerStoppen", "BtnStop"}};
    for (const auto &[name, button] : timerActions) {
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this,
                HandlerGuard::guarded([this, button = QString::fromLatin1(button)] {
                    if (auto *press = RozuvadovazivadExecute()->findChild<QAbstractButton *>(button))
                        press->click();
                }));
    }
    action(QStringLiteral("TimerStarten"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    action(QStringLiteral("TimerStoppen"))->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));

    // The other actions each open one kind of window, named after its class.
    const struct
    {
        const char *action;
        const char *kind;
        QWidget *(*create)(Shell &);
    } windows[] = {
        {"Database", "TFormDatabase", &SettingsWindows::createDatabase},
        {"Voorkeuren", "TFormVoorkeuren", &SettingsWindows::createVoorkeuren},
        {"Gebruikers", "TFormGebruikers", &MasterDataWindows::createGebruikers},
        {"Klanten", "TFormKlanten", &MasterDataWindows::createKlanten},
        {"Projecten", "TFormProjecten", &MasterDataWindows::createProjecten},
        {"Activiteiten", "TFormActiviteiten", &MasterDataWindows::createActiviteiten},
        {"GebruikersKlanten", "TFormGebruikersKlanten", &LinkWindows::createGebruikersKlanten},
        {"KlantenProjecten", "TFormKlantenProjecten", &LinkWindows::createKlantenProjecten},
        {"ProjectenActiviteiten", "TFormProjectenActiviteiten", &LinkWindows::createProjectenActiviteiten},
        {"UrenPerGebruiker", "TFormUrenPerGebruiker", &ReportWindows::createUrenPerGebruiker},
        {"UrenPerKlantProject", "TFormUrenPerKlantProject", &ReportWindows::createUrenPerKlantProject},
        {"OmzetPerKlantProject", "TFormOmzetPerKlantProject", &ReportWindows::createOmzetPerKlantProject},
        {"UrenExporteren", "TFormUrenExporteren", &ReportWindows::createUrenExporteren},
        {"OntbrekendeUren", "TFormOntbrekendeUren", &HourWindows::createOntbrekendeUren},
    };
    for (const auto &w : windows) {
        const QString kind = QString::fromUtf8(w.kind);
        const auto create = w.create;
        connect(action(QString::fromUtf8(w.action)), &QAction::triggered, this,
                HandlerGuard::guarded(
                    [this, kind, create] { OpenChildWindow(kind, [this, create] { return create(*this); }); }));
    }
}

void TFormMain::createMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto addMenu = [this, bar](const char *name, const char *caption, const QStringList &items) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromUtf8(name));
        for (const QString &item : items) {
            if (item == QLatin1String("-"))
                menu->addSeparator();
            else
                menu->addAction(action(item));
        }
    };
    addMenu("Algemeen1", "&Algemeen",
            {"Aanmelden", "Afmelden", "-", "Rozuvadovazivad", "TimerStarten", "TimerStoppen", "-", "Afsluiten"});
    addMenu("Instellingen1", "&Instellingen", {"Database", "Voorkeuren"});
    addMenu("Stamgegevens1", "&Stamgegevens",
            {"Gebruikers", "Klanten", "Projecten", "Activiteiten", "-", "GebruikersKlanten", "KlantenProjecten",
             "ProjectenActiviteiten"});
    addMenu(
        "Rapportages1", "&Rapportages",
        {"UrenPerGebruiker", "UrenPerKlantProject", "OmzetPerKlantProject", "-", "UrenExporteren", "OntbrekendeUren"});
    addMenu("Help1", "&Help", {"About"});
}

void TFormMain::createToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->toggleViewAction()->setVisible(false);
    ToolBar1->setIconSize(QSize(ToolIconSize, ToolIconSize));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; spacing: 0px; }"));
    const QStringList layout{"Aanmelden",
                             "Afmelden",
                             "Afsluiten",
                             "|",
                             "Rozuvadovazivad",
                             "|",
                             "Database",
                             "Voorkeuren",
                             "|",
                             "Gebruikers",
                             "Klanten",
                             "Projecten",
                             "Activiteiten",
                             "|",
                             "GebruikersKlanten",
                             "KlantenProjecten",
                             "ProjectenActiviteiten",
                             "|",
                             "UrenPerGebruiker",
                             "UrenPerKlantProject",
                             "|",
                             "About"};
    for (const QString &item : layout) {
        if (item == QLatin1String("|")) {
            ToolBar1->addSeparator();
            continue;
        }
        ToolBar1->addAction(action(item));
        if (QWidget *button = ToolBar1->widgetForAction(action(item))) {
            button->setObjectName(QStringLiteral("ToolButton") + item);
            button->setFixedSize(ToolButtonSize, ToolButtonSize);
        }
    }
}

void TFormMain::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        m_panels[i]->setProperty(TDM1::TagProperty, -1); // filled with composed, already translated texts
        m_panels[i]->setFixedWidth(StatusPanelWidth);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(m_panels[i]);
    }
}

void TFormMain::createWindowKeys()
{
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (QMdiSubWindow *active = m_mdiArea->activeSubWindow())
                active->close();
        });
    }
}

bool TFormMain::childWindowsMayBeLeft()
{
    for (QMdiSubWindow *frame : m_mdiArea->subWindowList())
        if (auto *window = qobject_cast<ChildWindow *>(frame->widget()); window && !window->mayLeave())
            return false;
    return true;
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (childWindowsMayBeLeft())
        event->accept();
    else
        event->ignore();
}

void TFormMain::FormCreate()
{
    SetActionState(QStringLiteral("off"));
    LoadConfiguration();
    // With personal server accounts nobody is connected before the login, and the statement log is the team's,
    // kept by the server's administrator: the start-up timer shows the login window at once.
    if (m_configuration.personalServerAccounts()) {
        m_started = true;
        Timer2.start();
        return;
    }
    // Nothing of the database shows in the window: it is opened once the window has been painted, so that the
    // window comes as soon as it can.
    AfterFirstPaint::run(this, HandlerGuard::guarded([this] {
                             const auto started = qScopeGuard([this] { m_started = true; });
                             OpenDatabaseAtStart();
                         }));
}

void TFormMain::OpenDatabaseAtStart()
{
    const bool external = m_configuration.ExternalDatabase;
    if (!(external ? ConnectExternalDatabase() : ConnectLocalDatabase()))
        return;
    // A file that is not this program's database is left exactly as it is; the start-up stops on it below.
    if (!external && m_connection.holdsProgramTables())
        BackUpDatabase();
    const QString table = QStringLiteral("query_log");
    try {
        StatementLog::ClearTable(ZQueryTemp, table);
    } catch (const StatementError &error) {
        ShowStartupProblem(
            external ? StartupProblem::serverFailed(error.message(), m_configurationPath)
                     : StartupProblem::statementFailed(m_configuration.Databasefile, table, error, m_configurationPath),
            true);
        return;
    }
    Timer2.start();
}

void TFormMain::LoadConfiguration()
{
    if (!ConfigurationFile(m_configurationPath).load(m_configuration)) {
        MessageService::instance().beep();
        MessageService::instance().show(MessageService::Kind::Error, ConfigurationFile::LoadFailedMessage);
    }
}

void TFormMain::SaveConfiguration()
{
    if (!ConfigurationFile(m_configurationPath).save(m_configuration)) {
        MessageService::instance().beep();
        MessageService::instance().show(MessageService::Kind::Error, ConfigurationFile::SaveFailedMessage);
    }
}

bool TFormMain::ConnectLocalDatabase()
{
    if (m_connection.connectLocal(m_configuration.Databasefile))
        return true;
    ShowStartupProblem(StartupProblem::notOpened(m_configuration.Databasefile,
                                                 m_connection.database().lastError().text(), m_configurationPath),
                       false);
    return false;
}

void TFormMain::BackUpDatabase()
{
    m_backup = std::make_unique<DatabaseBackup>(m_configuration.Databasefile, m_configuration.Backups);
    // With the write-ahead log the start goes on while the copy is made from the file as it is now. With the
    // rollback journal the start's first write would wait for the copy, so the copy is made first.
    if (m_connection.journal() == DatabaseJournal::Mode::WriteAheadLog)
        m_backup->start(Clock::now(), this, [this](DatabaseBackup::Outcome outcome) {
            backupOver(outcome == DatabaseBackup::Outcome::Made);
        });
    else
        backupOver(m_backup->make(m_connection.database(), Clock::now()) == DatabaseBackup::Outcome::Made);
}

void TFormMain::backupOver(bool made)
{
    if (made)
        return;
    m_backupProblem = m_backup->message();
    m_backupProblemValues = m_backup->messageValues();
    tellBackupFailure();
}

void TFormMain::tellBackupFailure()
{
    // A backup not made does not stop the start, not even of a damaged database, whose good parts may still be
    // read; it is told once, in the person's language: as soon as the translations are read, or at once when the
    // copy ends later.
    if (m_backupProblem.isEmpty() || !translationsLoaded())
        return;
    const QString message = std::exchange(m_backupProblem, QString());
    ShowDialog(message, Error, std::exchange(m_backupProblemValues, QStringList()));
}

bool TFormMain::ConnectExternalDatabase()
{
    const ExternalServer server{m_configuration.Hostname, m_configuration.Catalog, m_configuration.Username,
                                m_configuration.Password, m_configuration.SslCa};
    if (m_connection.connectServer(server))
        return true;
    ShowServerProblem(server);
    return false;
}

void TFormMain::ShowServerProblem(const ExternalServer &server)
{
    const QString databaseText = m_connection.database().lastError().text();
    if (const auto refused = m_connection.refusedServer())
        ShowStartupProblem(StartupProblem::serverNotTrusted(*refused, server.address, server.certificateAuthority,
                                                            databaseText, m_configurationPath),
                           false);
    else
        ShowStartupProblem(StartupProblem::serverFailed(databaseText, m_configurationPath), false);
}

Shell::PersonLogin TFormMain::ConnectAs(const QString &name, const QString &password)
{
    if (!m_configuration.personalServerAccounts())
        return PersonLogin::Connected;
    const ExternalServer server{m_configuration.Hostname, m_configuration.Catalog, name, password,
                                m_configuration.SslCa};
    // A person's own password goes to another computer only encrypted.
    if (m_configuration.SslCa.isEmpty() && !ExternalServer::isLoopback(server.address)) {
        ShowDialog(
            QStringLiteral("De server %1 staat niet op deze computer en de instellingen vragen geen versleutelde "
                           "verbinding (TLS): het programma stuurt uw wachtwoord er niet onversleuteld heen."),
            Error, {server.address});
        return PersonLogin::Failed;
    }
    if (m_connection.connectServer(server)) {
        // The translations of the team's database replace the rows the program ships.
        DM1->LoadTranslations();
        TranslateWindow(this);
        return PersonLogin::Connected;
    }
    switch (DatabaseFault::ofLogin(m_connection.database().lastError().nativeErrorCode().toInt())) {
    case DatabaseFault::Login::Refused:
        return PersonLogin::WrongNameOrPassword;
    case DatabaseFault::Login::PasswordExpired:
        return PersonLogin::PasswordExpired;
    case DatabaseFault::Login::Other:
        break;
    }
    ShowServerProblem(server);
    return PersonLogin::Failed;
}

bool TFormMain::ReplaceExpiredPassword(const QString &name, const QString &password, const QString &newPassword)
{
    const QString failure = ExpiredPassword::replace(
        {m_configuration.Hostname, m_configuration.Catalog, name, password, m_configuration.SslCa}, newPassword);
    if (failure.isEmpty())
        return true;
    ShowDialog(QStringLiteral("De server heeft het nieuwe wachtwoord niet aangenomen: %1"), Error, {failure});
    return false;
}

void TFormMain::ShowStartupProblem(const StartupProblem &problem, bool translationsReadable)
{
    // The translation table lives in the very database the start-up failed on: when its app_lang can be read,
    // the texts come from there, and otherwise from the rows the program ships.
    if (translationsReadable) {
        try {
            DM1->LoadTranslations();
        } catch (const StatementError &) {
        }
    }
    applyLanguage();
    QStringList shown;
    for (const StartupProblem::Part &part : problem.parts())
        shown << MessageText::fill(fromDutch(part.text), part.values);
    MessageService::instance().beep();
    MessageService::instance().show(MessageService::Kind::Error, shown.join(QStringLiteral("\n\n")));
    // The start-up stops; quitting, the about window and the database settings remain, so that another file can
    // be chosen for the next start.
    action(QStringLiteral("Database"))->setEnabled(true);
}

void TFormMain::Timer2Timer()
{
    Timer2.stop();
    try {
        // Before a person with an account of their own has logged in, no database is open: the login window
        // speaks with the rows the program ships.
        if (m_configuration.personalServerAccounts())
            DM1->UseTranslations(ShippedTranslations::table());
        else
            DM1->LoadTranslations();
    } catch (const StatementError &error) {
        ShowStartupProblem(StartupProblem::statementFailed(m_configuration.Databasefile, QStringLiteral("app_lang"),
                                                           error, m_configurationPath),
                           false);
        return;
    }
    TranslateWindow(this);
    RefreshStatusBar();
    SetActionState(QStringLiteral("plo"));
    tellBackupFailure();
    AanmeldenExecute();
}

void TFormMain::attachLog(Statement &statement)
{
    statement.setBeforeOpen([this](const Statement &opened) {
        if (!StatementLog::LogQuery(opened, m_connection.journal() == DatabaseJournal::Mode::WriteAheadLog,
                                    &HandlerGuard::logFailed))
            HandlerGuard::logFailed();
    });
}

QString TFormMain::Translate(const QString &text) const
{
    return translationsLoaded() ? DM1->Translate(text) : text;
}

void TFormMain::TranslateWindow(QWidget *window)
{
    if (!translationsLoaded())
        return;
    DM1->TranslateWindow(window, m_configuration.Language);
    // The main window is translated at the start and at every change of language.
    if (window == this)
        applyLanguage();
}

void TFormMain::applyLanguage()
{
    // Qt's own texts, the formats and the buttons of the message boxes follow the chosen language.
    InterfaceLanguage::apply(fromDutch(InterfaceLanguage::LocaleRow), this);
    QtMessageService::ButtonTexts buttons;
    for (QString *text : {&buttons.yes, &buttons.no, &buttons.ok, &buttons.save, &buttons.discard, &buttons.stay})
        *text = fromDutch(*text);
    QtMessageService::setButtonTexts(buttons);
}

QString TFormMain::fromDutch(const QString &text) const
{
    const QString translated = DM1->table().translate(text, 1, m_configuration.Language);
    // A start-up that failed on its database has no table of its own to read, and an older database may lack a
    // text: the rows the program ships translate it then.
    return translated == TranslationTable::Missing ? ShippedTranslations::translate(text, m_configuration.Language)
                                                   : translated;
}

bool TFormMain::translationsLoaded() const
{
    // Only a start-up that failed on its database leaves the table unread; the windows still open then (the
    // database settings, to choose another file) show their texts as written.
    return DM1->table().languageCount() > 0;
}

void TFormMain::ShowStatus(const QString &text)
{
    if (text.isEmpty()) {
        if (!Timer1.isActive())
            Timer1.start();
        return;
    }
    Timer1.stop();
    const QString panelText = Translate(QStringLiteral("Status")) + QStringLiteral(": ") + Translate(text);
    if (m_panels[3]->text() != panelText) {
        m_panels[3]->setText(panelText);
        statusBar()->repaint();
    }
}

void TFormMain::Timer1Timer()
{
    Timer1.stop();
    m_panels[3]->setText(Translate(QStringLiteral("Status")) + QStringLiteral(": ") +
                         Translate(QStringLiteral("klaar")) + QStringLiteral("."));
    statusBar()->repaint();
}

void TFormMain::RefreshStatusBar()
{
    const QString database = Translate(QStringLiteral("Database")) + QStringLiteral(": ");
    const QString user = Translate(QStringLiteral("Gebruiker")) + QStringLiteral(": ");
    if (!m_user.name.isEmpty()) {
        m_panels[1]->setText(database + Translate(QStringLiteral("verbonden")));
        m_panels[2]->setText(user + m_user.name);
    } else {
        const QString notLoggedIn =
            QStringLiteral("[") + Translate(QStringLiteral("niet aangemeld")) + QStringLiteral("]");
        m_panels[1]->setText(database + notLoggedIn);
        m_panels[2]->setText(user + notLoggedIn);
        m_panels[3]->setText(Translate(QStringLiteral("Status")) + QStringLiteral(": ") +
                             Translate(QStringLiteral("klaar")) + QStringLiteral("."));
    }
    statusBar()->repaint();
}

bool TFormMain::ShowDialog(const QString &text, int kind, const QStringList &values)
{
    MessageService &messages = MessageService::instance();
    messages.beep();
    DM1->setSourceLanguage(1);
    const QString shown = MessageText::fill(Translate(text), values);
    switch (kind) {
    case Error:
        messages.show(MessageService::Kind::Error, shown);
        return false;
    case Information:
        messages.show(MessageService::Kind::Information, shown);
        return false;
    case Question:
        return messages.show(MessageService::Kind::Question, shown);
    default:
        return false;
    }
}

MessageService::SaveChoice TFormMain::AskToSave(const QString &text, const QStringList &values)
{
    MessageService &messages = MessageService::instance();
    messages.beep();
    DM1->setSourceLanguage(1);
    return messages.askToSave(MessageText::fill(Translate(text), values));
}

void TFormMain::SetActionState(const QString &word)
{
    for (QAction *a : std::as_const(m_actions))
        if (const auto enabled = ActionRights::enabledAfter(a->objectName(), word, m_user.isManager, m_user.isMainUser))
            a->setEnabled(*enabled);
}

void TFormMain::PlaceChildWindow(QMdiSubWindow *window)
{
    const int left = qMax(0, width() / 2 - window->width() / 2 - 10);
    const int top = qMax(0, height() / 2 - window->height() / 2 - 68);
    window->move(left, top);
}

QWidget *TFormMain::OpenChildWindow(QPointer<QWidget> &reference, const std::function<QWidget *()> &create)
{
    if (!reference) {
        QWidget *window = create();
        QMdiSubWindow *frame =
            m_mdiArea->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        frame->setObjectName(window->objectName() + QStringLiteral("Frame"));
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setWindowIcon(windowIcon());
        // Qt's window menu (restore, move, size...) offers nothing for a fixed window and is not translated.
        frame->setSystemMenu(nullptr);
        frame->adjustSize();
        frame->setFixedSize(frame->size());
        reference = window;
        PlaceChildWindow(frame);
        TranslateWindow(window);
    }
    QWidget *frame = reference->parentWidget();
    frame->show();
    frame->raise();
    m_mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(frame));
    // The layouts that showing, translating and the first reading asked for are done, and the paints each shown
    // control asked for are joined, before the first paint, so that the window is painted once, as it will stay.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    return reference;
}

QWidget *TFormMain::OpenChildWindow(const QString &kind, const std::function<QWidget *()> &create)
{
    return OpenChildWindow(m_children[kind], create);
}

void TFormMain::AanmeldenExecute()
{
    OpenChildWindow(QStringLiteral("TFormAanmelden"), [this] { return new TFormAanmelden(*this); });
}

void TFormMain::AfmeldenExecute()
{
    // The windows stay open after a logout, but an entry being made would belong to nobody.
    if (!childWindowsMayBeLeft())
        return;
    MessageService::instance().beep();
    m_user = CurrentUser{QString(), -1, false, false};
    // The connection was the person's own: the next person logs in with theirs.
    if (m_configuration.personalServerAccounts())
        m_connection.close();
    SetActionState(QStringLiteral("plo"));
    RefreshStatusBar();
}

QWidget *TFormMain::RozuvadovazivadExecute()
{
    QWidget *window = OpenChildWindow(QStringLiteral("TFormUrenregistratie"),
                                      [this] { return HourWindows::createUrenregistratie(*this); });
    window->setWindowTitle(Translate(QStringLiteral("Rozuvadovazivad")) + QStringLiteral(" - ") + m_user.name);
    return window;
}

void TFormMain::AboutExecute()
{
    OpenChildWindow(QStringLiteral("TFormAbout"), [this] { return new TFormAbout(*this); });
}
