#include "ApplicationLook.h"

#include <QApplication>
#include <QFont>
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

} // namespace ApplicationLook
