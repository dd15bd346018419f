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

void makePasswordField(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 35"));
}

} // namespace ApplicationLook
