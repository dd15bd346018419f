#pragma once

#include "Configuration.h"
#include "Shell.h"
#include "Statement.h"
#include "TDM1.h"

#include <QHash>
#include <QStringList>

class TestDatabase;

// The main window's part that one window under test uses, on a test database: translation from the
// database's own table, statements logged in Query_log as the program does (and their texts recorded), dialogs
// through the installed message service with the program's beep and translation, and a record of the status
// texts shown.
class WindowTestShell : public Shell
{
public:
    explicit WindowTestShell(TestDatabase &db, int language = 1);

    Configuration &configuration() override { return m_configuration; }
    void SaveConfiguration() override {}
    CurrentUser &currentUser() override { return m_user; }
    QString connectionName() const override { return m_connectionName; }
    PersonLogin ConnectAs(const QString &, const QString &) override { return PersonLogin::Connected; }
    bool ReplaceExpiredPassword(const QString &, const QString &, const QString &) override { return false; }
    void attachLog(Statement &statement) override;
    QString Translate(const QString &text) const override { return m_translation.Translate(text); }
    void TranslateWindow(QWidget *window) override { m_translation.TranslateWindow(window, m_configuration.Language); }
    void ShowStatus(const QString &text) override { statuses << text; }
    bool ShowDialog(const QString &text, int kind, const QStringList &values = {}) override;
    MessageService::SaveChoice AskToSave(const QString &text, const QStringList &values = {}) override;
    void SetActionState(const QString &) override {}
    void RefreshStatusBar() override {}
    QWidget *OpenChildWindow(QPointer<QWidget> &reference, const std::function<QWidget *()> &create) override;
    QWidget *OpenChildWindow(const QString &kind, const std::function<QWidget *()> &create) override
    {
        return OpenChildWindow(m_children[kind], create);
    }

    // Every text given to ShowStatus, in order; an empty text ends a status.
    QStringList statuses;
    // The text of every statement opened, in order.
    QStringList opened;

private:
    QString m_connectionName;
    bool m_logWithoutSync;
    TDM1 m_translation;
    Configuration m_configuration;
    CurrentUser m_user;
    QHash<QString, QPointer<QWidget>> m_children;
};
