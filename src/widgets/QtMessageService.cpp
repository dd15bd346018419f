#include "QtMessageService.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct ButtonTexts
{
    QString yes = QStringLiteral("Ja");
    QString no = QStringLiteral("Nee");
    QString ok = QStringLiteral("OK");
};

ButtonTexts &buttonTexts()
{
    static ButtonTexts texts;
    return texts;
}

} // namespace

void QtMessageService::setButtonTexts(const QString &yes, const QString &no, const QString &ok)
{
    buttonTexts() = {yes, no, ok};
}

void QtMessageService::beep()
{
    QApplication::beep();
}

bool QtMessageService::show(Kind kind, const QString &text)
{
    const QMessageBox::Icon icon = kind == Kind::Error         ? QMessageBox::Critical
                                   : kind == Kind::Information ? QMessageBox::Information
                                                               : QMessageBox::Question;
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Buttons of the program's own: Qt would give its standard buttons its own texts again when it translates.
    const ButtonTexts &texts = buttonTexts();
    if (kind != Kind::Question) {
        box.setDefaultButton(box.addButton(texts.ok, QMessageBox::AcceptRole));
        box.exec();
        return true;
    }
    QPushButton *yes = box.addButton(texts.yes, QMessageBox::YesRole);
    QPushButton *no = box.addButton(texts.no, QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QString QtMessageService::openFileName(const QString &caption, const QString &start, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, start, filter);
}

QString QtMessageService::saveFileName(const QString &caption, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
}
