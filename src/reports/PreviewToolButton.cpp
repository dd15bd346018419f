#include "PreviewToolButton.h"

#include <QIcon>
#include <QToolButton>

QToolButton *previewToolButton(QWidget *parent, const QString &name, const QString &icon, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(QStringLiteral(":/icons/buttons/%1.svg").arg(icon)));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}
