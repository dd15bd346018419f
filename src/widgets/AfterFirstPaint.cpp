/*
 * Runs an action once, just after a window first paints: an application-wide event filter watches
 * for a paint of any widget in that window, and a single-shot timer runs the action anyway after
 * LongestWaitMs. Either path calls runSoon(), which removes the filter, stops the timer and queues
 * the action; the object, a child of the window, then deletes itself.
 */
#include "AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

AfterFirstPaint::AfterFirstPaint(QWidget *window, std::function<void()> action)
    : QObject(window), m_window(window), m_action(std::move(action))
{
    QCoreApplication::instance()->installEventFilter(this);
    m_longestWait.setSingleShot(true);
    m_longestWait.setInterval(LongestWaitMs);
    connect(&m_longestWait, &QTimer::timeout, this, [this] { runSoon(); });
    m_longestWait.start();
}

void AfterFirstPaint::run(QWidget *window, std::function<void()> action)
{
    new AfterFirstPaint(window, std::move(action));
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() && m_window &&
        static_cast<QWidget *>(watched)->window() == m_window)
        // Queued: it runs once the painting that begins here is done.
        runSoon();
    return false;
}

void AfterFirstPaint::runSoon()
{
    if (!m_action)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    m_longestWait.stop();
    QMetaObject::invokeMethod(
        this,
        [this] {
            const std::function<void()> action = std::move(m_action);
            // A moved-from std::function is left in an unspecified state, so it is emptied
            // explicitly, and a later runSoon() finds no action.
            m_action = nullptr;
            deleteLater();
            action();
        },
        Qt::QueuedConnection);
}
