#pragma once

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <functional>

class QWidget;

// Runs an action when one of a few keys is pressed on a widget, before the widget itself sees the key: a
// read-only field that opens its search on F4, a list that picks its row on Enter. Lives as long as the widget.
class KeyAction : public QObject
{
public:
    static void install(QWidget *widget, QList<QKeyCombination> keys, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyAction(QWidget *widget, QList<QKeyCombination> keys, std::function<void()> action);

    QList<QKeyCombination> m_keys;
    std::function<void()> m_action;
};
