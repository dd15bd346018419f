#include "QtMessageService.h"

#include <QApplication>
#include <QFileDialog>
#include <QIcon>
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
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // The pictures of the program's own flat style, not the desktop theme's.
    const QString picture = kind == Kind::Error         ? QStringLiteral("error")
                            : kind == Kind::Information ? QStringLiteral("information")
                                                        : QStringLiteral("question");
    box.setIconPixmap(QIcon(QStringLiteral(":/icons/messages/%1.svg").arg(picture)).pixmap(QSize(32, 32)));
    const QIcon ok(QStringLiteral(":/icons/buttons/ok.svg"));
    // Buttons of the program's own: Qt would give its standard buttons its own texts again when it translates.
    const ButtonTexts &texts = buttonTexts();
    if (kind != Kind::Question) {
        QPushButton *button = box.addButton(texts.ok, QMessageBox::AcceptRole);
        button->setIcon(ok);
        box.setDefaultButton(button);
        box.exec();
        return true;
    }
    QPushButton *yes = box.addButton(texts.yes, QMessageBox::YesRole);
    yes->setIcon(ok);
    QPushButton *no = box.addButton(texts.no, QMessageBox::NoRole);
    no->setIcon(QIcon(QStringLiteral(":/icons/buttons/cancel.svg")));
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
