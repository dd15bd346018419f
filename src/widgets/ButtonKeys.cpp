#include "ButtonKeys.h"

#include <QAbstractButton>
#include <QHelpEvent>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>

namespace ButtonKeys {

namespace {

// Shows a button's hint with its key.
class KeyHint : public QObject
{
public:
    KeyHint(QAbstractButton *button, QKeySequence key) : QObject(button), m_button(button), m_key(std::move(key))
    {
        button->installEventFilter(this);
    }

protected:
    // The button's own pointer is kept: while it is destroyed, the events it still gets come from a QWidget.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || m_button->toolTip().isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                           m_button->toolTip() + QStringLiteral(" (") + m_key.toString(QKeySequence::NativeText) +
                               QLatin1Char(')'),
                           m_button);
        return true;
    }

private:
    QAbstractButton *m_button;
    QKeySequence m_key;
};

} // namespace

void give(QAbstractButton *button, QWidget *window, const QList<QKeySequence> &keys)
{
    for (const QKeySequence &key : keys) {
        // Only in this window: the other windows inside the main window have buttons of their own on these keys.
        auto *shortcut = new QShortcut(key, window);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
    }
    if (button->toolTip().isEmpty())
        button->setToolTip(button->text());
    if (!keys.isEmpty())
        new KeyHint(button, keys.first());
}

void giveEntryButtons(QWidget *window, QPushButton *add, QPushButton *remove, QPushButton *save, QPushButton *cancel,
                      QPushButton *change)
{
    give(add, window, {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_N)});
    give(remove, window, {QKeySequence(Qt::Key_Delete)});
    give(save, window, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    give(cancel, window, {QKeySequence(Qt::Key_Escape)});
    give(change, window, {QKeySequence(Qt::Key_F2)});
}

} // namespace ButtonKeys
