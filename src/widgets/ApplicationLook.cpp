#include "ApplicationLook.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace ApplicationLook {

void apply()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(9);
    QApplication::setFont(font);
}

void setEntryLocked(QWidget *control, bool locked, bool required)
{
    control->setEnabled(!locked);
    QPalette p = control->palette();
    const QColor background = locked     ? QApplication::palette().color(QPalette::Button)
                              : required ? LightYellow
                                         : QApplication::palette().color(QPalette::Base);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, background);
    control->setPalette(p);
}

void makePasswordField(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 35"));
}

void fitOnOneLine(QLabel *label)
{
    const QFont windowFont = label->parentWidget() ? label->parentWidget()->font() : QApplication::font();
    const int room = label->contentsRect().width();
    // Widths in per cent of the font's own; below the last step the letters grow hard to tell apart.
    for (const int stretch : {int(QFont::Unstretched), 95, 90, 85}) {
        QFont font = windowFont;
        if (stretch != QFont::Unstretched)
            font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(label->text()) <= room) {
            if (label->font() != font)
                label->setFont(font);
            label->setWordWrap(false);
            return;
        }
    }
    if (label->font() != windowFont)
        label->setFont(windowFont);
    label->setWordWrap(true);
}

} // namespace ApplicationLook
