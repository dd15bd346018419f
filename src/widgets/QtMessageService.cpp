#include "QtMessageService.h"

#include <QApplication>
#include <QFileDialog>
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

QString QtMessageService::openFileName(const QString &caption, const QString &start, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, start, filter);
}

QString QtMessageService::saveFileName(const QString &caption, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
}
