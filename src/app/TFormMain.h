#pragma once

#include "Configuration.h"
#include "DatabaseConnection.h"
#include "Shell.h"
#include "Statement.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

class DatabaseBackup;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class StartupProblem;
class TDM1;

// The program's multi-document main window. It owns the settings, the one database connection, the
// translation module and the logged-in user for the whole run, opens every other window as its child and
// decides by the user's rights which actions are available.
class TFormMain : public QMainWindow, public Shell
{
    Q_OBJECT

public:
    // `configurationPath`: the settings file, beside the program unless a test names another.
    explicit TFormMain(const QString &configurationPath = QString(), QWidget *parent = nullptr);
    ~TFormMain() override;

    // Shell
    Configuration &configuration() override { return m_configuration; }
    void SaveConfiguration() override;
    CurrentUser &currentUser() override { return m_user; }
    QString connectionName() const override { return m_connection.name(); }
    PersonLogin ConnectAs(const QString &name, const QString &password) override;
    bool ReplaceExpiredPassword(const QString &name, const QString &password, const QString &newPassword) override;
    void attachLog(Statement &statement) override;
    QString Translate(const QString &text) const override;
    void TranslateWindow(QWidget *window) override;
    void ShowStatus(const QString &text) override;
    bool ShowDialog(const QString &text, int kind, const QStringList &values = {}) override;
    MessageService::SaveChoice AskToSave(const QString &text, const QStringList &values = {}) override;
    void SetActionState(const QString &word) override;
    void RefreshStatusBar() override;
    QWidget *OpenChildWindow(QPointer<QWidget> &reference, const std::function<QWidget *()> &create) override;
    QWidget *OpenChildWindow(const QString &kind, const std::function<QWidget *()> &create) override;

    void PlaceChildWindow(QMdiSubWindow *window);

protected:
    // Quitting first lets every child window with work not yet saved ask what to do with it.
    void closeEvent(QCloseEvent *event) override;

public:
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QWidget *childWindow(const QString &kind) const { return m_children.value(kind); }
    QMdiArea *mdiArea() const { return m_mdiArea; }
    // Whether the start's steps have been taken: the database opened (or found wanting), the login under way.
    // They are taken once the window has first been painted.
    bool hasStarted() const { return m_started; }
    DatabaseConnection &connection() { return m_connection; }
    TDM1 &translations() { return *DM1; }

private:
    // `text`, written in Dutch, in the chosen language; as written when no translation of it is known.
    QString fromDutch(const QString &text) const;
    // Qt's own texts, the formats of dates and numbers and the message boxes' buttons in the chosen language.
    void applyLanguage();
    void FormCreate();
    // Connects to the database, backs the file up and empties the statement log; then the login follows.
    void OpenDatabaseAtStart();
    bool m_started = false;
    void createActions();
    void createMenu();
    void createToolBar();
    void createStatusBar();
    // Ctrl+F4 and Ctrl+W close the active child window, as its close box does.
    void createWindowKeys();
    // Asks every child window with work not yet saved what to do with it; false when one is to stay.
    bool childWindowsMayBeLeft();
    void LoadConfiguration();
    bool ConnectLocalDatabase();
    // Backs up the local database file as it is before the start-up writes to it.
    void BackUpDatabase();
    void backupOver(bool made);
    void tellBackupFailure();
    // Opens the connection on the external server of the settings; on failure tells why and returns false.
    bool ConnectExternalDatabase();
    // Tells why the server `server` refused the connection, or could not be reached.
    void ShowServerProblem(const ExternalServer &server);
    // Tells why the start-up stops, in the chosen language; from the database's app_lang when `translationsReadable`
    // and it can be read, else from the rows the program ships.
    void ShowStartupProblem(const StartupProblem &problem, bool translationsReadable);
    bool translationsLoaded() const;
    void Timer1Timer();
    void Timer2Timer();

    void AanmeldenExecute();
    void AfmeldenExecute();
    QWidget *RozuvadovazivadExecute();
    void AboutExecute();

    QString m_configurationPath;
    Configuration m_configuration;
    CurrentUser m_user;
    DatabaseConnection m_connection;
    Statement ZQueryTemp;
    std::unique_ptr<TDM1> DM1;
    // This start's backup, and when it was not made, why (a message of DatabaseBackup and its values), until told.
    std::unique_ptr<DatabaseBackup> m_backup;
    QString m_backupProblem;
    QStringList m_backupProblemValues;

    QMdiArea *m_mdiArea = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QLabel *m_panels[4] = {};
    QTimer Timer1;
    QTimer Timer2;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QPointer<QWidget>> m_children;
};
