#pragma once

#include <utility>

class Shell;

// Runs a handler of a control or timer so that no exception reaches the Qt event loop: a statement the database
// refuses ends the handler there, with a beep and a message. A failure a person can act on (a full disk, a
// read-only or locked database, a file that is no database) is told in the program's words, any other in the
// database's own text.
//
// A handler and every handler it sets off (a grid reporting its new row, a nested guarded step) make up one
// action of the user, and one failed action shows one message. A statement that could not be written to the
// statement log is not shown at once: when the action fails anyway only its failure is shown, otherwise the log
// failure is shown once, when the action ends.
namespace HandlerGuard {

// The shell whose ShowDialog shows the messages, translated; the main window sets itself for its lifetime.
// Without one the messages are shown as written, through the message service.
void setShell(Shell *shell);
Shell *shell();

// Reports the exception being handled, unless the action already showed a failure. Only valid inside a catch
// block.
void reportCurrentException();

// The statement log could not be written: reported when the action ends (see above), or at once outside an action.
void logFailed();

// Marks the lifetime of one guarded handler; the outermost one is the user's action.
class Action
{
public:
    Action();
    ~Action();
    Action(const Action &) = delete;
    Action &operator=(const Action &) = delete;
};

template <typename Handler> void run(Handler &&handler)
{
    Action action;
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportCurrentException();
    }
}

// A slot that runs `handler` guarded, for connecting signals: connect(button, &QPushButton::clicked, this,
// HandlerGuard::guarded([this] { BtnOpslaan1Click(); })).
template <typename Handler> auto guarded(Handler handler)
{
    return [handler = std::move(handler)]() { run(handler); };
}

} // namespace HandlerGuard
