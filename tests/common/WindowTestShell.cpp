/*
 * Stands in for the main window's shell for one window under test. The constructor takes the
 * connection name, journal mode and path from the test database and loads translations through
 * that connection. Each statement passed to attachLog records its text in opened and is logged as
 * it opens.
 */
#include "WindowTestShell.h"

#include "HandlerGuard.h"
#include "MessageService.h"
#include "MessageText.h"
#include "StatementLog.h"
#include "TestDatabase.h"

WindowTestShell::WindowTestShell(TestDatabase &db, int language)
    : m_connectionName(db.connectionName()),
      m_logWithoutSync(db.connection().journal() == DatabaseJournal::Mode::WriteAheadLog),
      m_translation(db.connectionName()), m_user{QStringLiteral("beheerder"), 1, true, true}
{
    m_configuration.Databasefile = db.path();
    m_configuration.Language = language;
    m_translation.LoadTranslations();
}

void WindowTestShell::attachLog(Statement &statement)
{
    statement.setBeforeOpen([this](const Statement &opening) {
        opened << opening.text();
        // HandlerGuard::logFailed is handed to LogQuery as its failure callback, and is called
        // again here when LogQuery returns false.
        if (!StatementLog::LogQuery(opening, m_logWithoutSync, &HandlerGuard::logFailed))
            HandlerGuard::logFailed();
    });
}

bool WindowTestShell::ShowDialog(const QString &text, int kind, const QStringList &values)
{
    MessageService &messages = MessageService::instance();
    messages.beep();
    m_translation.setSourceLanguage(1);
    return messages.show(static_cast<MessageService::Kind>(kind), MessageText::fill(Translate(text), values));
}

MessageService::SaveChoice WindowTestShell::AskToSave(const QString &text, const QStringList &values)
{
    MessageService &messages = MessageService::instance();
    messages.beep();
    m_translation.setSourceLanguage(1);
    return messages.askToSave(MessageText::fill(Translate(text), values));
}

QWidget *WindowTestShell::OpenChildWindow(QPointer<QWidget> &reference, const std::function<QWidget *()> &create)
{
    // Creates and translates the window only while the QPointer is null, so a deleted window is
    // made afresh and an existing one is only shown again.
    if (!reference) {
        reference = create();
        TranslateWindow(reference);
    }
    reference->show();
    return reference;
}
