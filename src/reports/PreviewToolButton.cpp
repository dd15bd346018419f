/*
 * Makes a tool button with a 24 by 24 button picture, a tooltip and the given object name, which
 * stays flat until hovered.
 */
#include "PreviewToolButton.h"

#include "PictureIcon.h"

#include <QIcon>
#include <QToolButton>

QToolButton *previewToolButton(QWidget *parent, const QString &name, const QString &icon, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(PictureIcon::button(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}
