#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

// Runs an action once a window has been painted for the first time: right after that paint, when the event
// loop comes back. For work at a window's start that nothing in the window shows, so that the window comes
// first. A window that is not painted soon (started minimised, say) does not hold the work back for long.
class AfterFirstPaint : public QObject
{
public:
    // The longest the action waits for the first paint.
    static constexpr int LongestWaitMs = 1000;

    // Runs `action` once, after the first paint of `window` (or of a control in it), or after LongestWaitMs.
    static void run(QWidget *window, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterFirstPaint(QWidget *window, std::function<void()> action);
    // Runs the action when the event loop comes back, once.
    void runSoon();

    QPointer<QWidget> m_window;
    std::function<void()> m_action;
    QTimer m_longestWait;
};
