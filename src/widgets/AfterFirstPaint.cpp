#include "AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

AfterFirstPaint::AfterFirstPaint(QWidget *window, std::function<void()> action)
    : QObject(window), m_window(window), m_action(std::move(action))
{
    QCoreApplication::instance()->installEventFilter(this);
}

void AfterFirstPaint::run(QWidget *window, std::function<void()> action)
{
    new AfterFirstPaint(window, std::move(action));
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() && m_window &&
        static_cast<QWidget *>(watched)->window() == m_window) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued: it runs once the painting that begins here is done.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const std::function<void()> action = std::move(m_action);
                deleteLater();
                action();
            },
            Qt::QueuedConnection);
    }
    return false;
}
