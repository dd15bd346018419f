#include "QtMessageService.h"

#include <QApplication>
#include <QMessageBox>

void QtMessageService::beep()
{
    QApplication::beep();
}

bool QtMessageService::show(Kind kind, const QString &text)
{
    QWidget *parent = QApplication::activeWindow();
    const QString title = QApplication::applicationDisplayName();
    switch (kind) {
    case Kind::Error:
        QMessageBox::critical(parent, title, text);
        return true;
    case Kind::Information:
        QMessageBox::information(parent, title, text);
        return true;
    case Kind::Question:
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    return false;
}
