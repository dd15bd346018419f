#include "KeyAction.h"

#include <QKeyEvent>
#include <QWidget>

KeyAction::KeyAction(QWidget *widget, QList<QKeyCombination> keys, std::function<void()> action)
    : QObject(widget), m_keys(std::move(keys)), m_action(std::move(action))
{
    widget->installEventFilter(this);
}

void KeyAction::install(QWidget *widget, QList<QKeyCombination> keys, std::function<void()> action)
{
    new KeyAction(widget, std::move(keys), std::move(action));
}

bool KeyAction::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad's modifier does not make Enter another key.
    const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
    if (!m_keys.contains(pressed))
        return false;
    // A key held down acts once: after Enter picked in a search, the held key repeating in the next field must
    // not open that field's search (and pick its only row) as well.
    if (key->isAutoRepeat())
        return true;
    m_action();
    return true;
}
