#include "HandlerGuard.h"

#include "DatabaseFault.h"
#include "MessageService.h"
#include "MessageText.h"
#include "Shell.h"
#include "StatementError.h"
#include "StatementLog.h"

#include <QString>
#include <exception>

namespace {

// Everything runs on the one user-interface thread, so one record of the running action suffices.
struct RunningAction
{
    int depth = 0;
    bool failureShown = false;
    bool logFailed = false;
};

RunningAction running;
Shell *messageShell = nullptr;

// A message the program wrote in Dutch, translated when there is a shell.
void showProgramText(const QString &text, const QStringList &values = {})
{
    if (messageShell) {
        messageShell->ShowDialog(text, Shell::Error, values);
        return;
    }
    MessageService &messages = MessageService::instance();
    messages.beep();
    messages.show(MessageService::Kind::Error, MessageText::fill(text, values));
}

// A text that is not the program's own (the database's), shown as it is.
void showForeignText(const QString &text)
{
    MessageService &messages = MessageService::instance();
    messages.beep();
    messages.show(MessageService::Kind::Error, text);
}

} // namespace

namespace HandlerGuard {

void setShell(Shell *shell)
{
    messageShell = shell;
}

Shell *shell()
{
    return messageShell;
}

void reportCurrentException()
{
    if (running.failureShown)
        return;
    if (running.depth > 0)
        running.failureShown = true;
    try {
        throw;
    } catch (const StatementError &error) {
        const QString message = DatabaseFault::message(DatabaseFault::of(error.code()));
        if (message.isEmpty())
            showForeignText(error.message());
        else
            showProgramText(message, {error.message()});
    } catch (const std::exception &error) {
        showForeignText(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showProgramText(QStringLiteral("Onbekende fout."));
    }
}

void logFailed()
{
    if (running.depth > 0)
        running.logFailed = true;
    else
        showProgramText(StatementLog::FailedMessage);
}

Action::Action()
{
    ++running.depth;
}

Action::~Action()
{
    if (--running.depth > 0)
        return;
    const bool showLogFailure = running.logFailed && !running.failureShown;
    running = RunningAction();
    if (showLogFailure)
        showProgramText(StatementLog::FailedMessage);
}

} // namespace HandlerGuard
