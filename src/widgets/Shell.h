#pragma once

#include "Configuration.h"
#include "MessageService.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class Statement;

// The logged-in user as the main window keeps it.
struct CurrentUser
{
    QString name;
    int key = 0; // 0 before the first login, -1 after a logout
    bool isManager = false;
    bool isMainUser = false;
};

// What every window needs from the main window: the settings, the logged-in user, the connection, the
// statement log, translation, status and messages, and opening child windows. The main window implements
// it; windows depend only on this, never on the main window itself.
class Shell
{
public:
    enum DialogKind { Error = 1, Information = 2, Question = 3 };

    virtual ~Shell() = default;

    virtual Configuration &configuration() = 0;
    // Writes the settings file; a failure is reported to the user and otherwise ignored.
    virtual void SaveConfiguration() = 0;
    virtual CurrentUser &currentUser() = 0;

    virtual QString connectionName() const = 0;

    // How a person's own server account answered their login (secure team mode).
    enum class PersonLogin { Connected, WrongNameOrPassword, PasswordExpired, Failed };
    // With personal server accounts, opens the connection to the server as `name` with `password`; a failure
    // other than a wrong name or password or an expired password is told to the person here. Without them the
    // connection of the start-up serves everyone: Connected at once.
    virtual PersonLogin ConnectAs(const QString &name, const QString &password) = 0;
    // Sets the person's own password in place of the expired one; false when the server refused (told here).
    virtual bool ReplaceExpiredPassword(const QString &name, const QString &password, const QString &newPassword) = 0;
    // Records every opening of `statement` in the statement log.
    virtual void attachLog(Statement &statement) = 0;

    virtual QString Translate(const QString &text) const = 0;
    virtual void TranslateWindow(QWidget *window) = 0;

    virtual void ShowStatus(const QString &text) = 0;
    virtual bool ShowDialog(const QString &text, int kind, const QStringList &values = {}) = 0;
    // Beeps and asks, translated, whether to save work that would otherwise be lost.
    virtual MessageService::SaveChoice AskToSave(const QString &text, const QStringList &values = {}) = 0;
    virtual void SetActionState(const QString &word) = 0;
    virtual void RefreshStatusBar() = 0;

    // Shows the child window held by `reference`, creating, placing and translating it first when there is
    // none; an open window is only brought to the front.
    virtual QWidget *OpenChildWindow(QPointer<QWidget> &reference, const std::function<QWidget *()> &create) = 0;
    // The same for the main window's one window of `kind` (its class name), kept by the main window.
    virtual QWidget *OpenChildWindow(const QString &kind, const std::function<QWidget *()> &create) = 0;
};
