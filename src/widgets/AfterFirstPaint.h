#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Runs an action once a window has been painted for the first time: right after that paint, when the event
// loop comes back. For work at a window's start that nothing in the window shows, so that the window comes
// first.
class AfterFirstPaint : public QObject
{
public:
    // Runs `action` after the first paint of `window` (or of a control in it); nothing when it is never painted.
    static void run(QWidget *window, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterFirstPaint(QWidget *window, std::function<void()> action);

    QPointer<QWidget> m_window;
    std::function<void()> m_action;
};
