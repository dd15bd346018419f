/*
 * Implements the message service with modal QMessageBox windows. Each box is placed over the
 * active window and titled with the application's display name. It shows an SVG picture and
 * buttons that carry the program's own texts and icons. The button texts live in one static set
 * that setButtonTexts replaces and that is read each time a box is built. File choices go straight
 * to QFileDialog's static functions.
 */
#include "QtMessageService.h"

#include "PictureIcon.h"

#include <QApplication>
#include <QFileDialog>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace {

QtMessageService::ButtonTexts &buttonTexts()
{
    // Made on first use and holds the Dutch defaults until setButtonTexts replaces it.
    static QtMessageService::ButtonTexts texts;
    return texts;
}

// A box with the program's own flat picture of `kind`, not the desktop theme's.
void showPicture(QMessageBox &box, MessageService::Kind kind)
{
    // Any kind other than Error or Information shows the question picture.
    const QString picture = kind == MessageService::Kind::Error         ? QStringLiteral("error")
                            : kind == MessageService::Kind::Information ? QStringLiteral("information")
                                                                        : QStringLiteral("question");
    box.setIconPixmap(
        PictureIcon::fromFile(QStringLiteral(":/icons/messages/%1.svg").arg(picture)).pixmap(QSize(32, 32)));
}

// Buttons of the program's own: Qt would give its standard buttons its own texts again when it translates.
QPushButton *addButton(QMessageBox &box, const QString &text, QMessageBox::ButtonRole role, const char *picture)
{
    QPushButton *button = box.addButton(text, role);
    // A null picture name leaves the button without an icon.
    if (picture)
        button->setIcon(PictureIcon::button(QLatin1String(picture)));
    return button;
}

} // namespace

void QtMessageService::setButtonTexts(const ButtonTexts &texts)
{
    buttonTexts() = texts;
}

void QtMessageService::beep()
{
    QApplication::beep();
}

bool QtMessageService::show(Kind kind, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    showPicture(box, kind);
    const ButtonTexts &texts = buttonTexts();
    // Error and Information boxes have a single OK button and return true however the box is
    // closed.
    if (kind != Kind::Question) {
        box.setDefaultButton(addButton(box, texts.ok, QMessageBox::AcceptRole, "ok"));
        box.exec();
        return true;
    }
    QPushButton *yes = addButton(box, texts.yes, QMessageBox::YesRole, "ok");
    QPushButton *no = addButton(box, texts.no, QMessageBox::NoRole, "cancel");
    box.setDefaultButton(yes);
    // Escape, and closing the box, count as No, so the answer is false.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

MessageService::SaveChoice QtMessageService::askToSave(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    showPicture(box, Kind::Question);
    const ButtonTexts &texts = buttonTexts();
    QPushButton *save = addButton(box, texts.save, QMessageBox::AcceptRole, "save");
    QPushButton *discard = addButton(box, texts.discard, QMessageBox::DestructiveRole, "delete");
    QPushButton *stay = addButton(box, texts.stay, QMessageBox::RejectRole, "cancel");
    box.setDefaultButton(save);
    // Escape, and closing the box, keep the work where it is.
    box.setEscapeButton(stay);
    box.exec();
    // Any button other than Save or Discard, including the escape button that closing the box
    // triggers, gives Stay.
    return box.clickedButton() == save      ? SaveChoice::Save
           : box.clickedButton() == discard ? SaveChoice::Discard
                                            : SaveChoice::Stay;
}

QString QtMessageService::openFileName(const QString &caption, const QString &start, const QString &filter)
{
    // QFileDialog gives an empty string on cancel, as the service promises.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, start, filter);
}

QString QtMessageService::saveFileName(const QString &caption, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
}
