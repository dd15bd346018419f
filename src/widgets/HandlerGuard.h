#pragma once

#include <utility>

// Runs a handler of a control or timer so that no exception reaches the Qt event loop: a statement the
// database refuses ends the handler there, with a beep and the database's own text in an error box.
namespace HandlerGuard {

// Reports the exception being handled through the message service. Only valid inside a catch block.
void reportCurrentException();

template <typename Handler>
void run(Handler &&handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportCurrentException();
    }
}

// A slot that runs `handler` guarded, for connecting signals: connect(button, &QPushButton::clicked, this,
// HandlerGuard::guarded([this] { BtnOpslaan1Click(); })).
template <typename Handler>
auto guarded(Handler handler)
{
    return [handler = std::move(handler)]() { run(handler); };
}

} // namespace HandlerGuard
