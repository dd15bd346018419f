/*
 * Builds the about window: a picture, the program's name in a larger bold font, and a form of
 * version, maker, mail and web rows, with a close button that Escape also triggers. Every widget
 * gets an object name. Labels that carry values rather than captions are marked with the tag
 * property -1, the mark the main window also gives to status panels that hold already translated
 * texts.
 */
#include "TFormAbout.h"

#include "PictureIcon.h"
#include "TDM1.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Makes a named label. Data labels get the tag -1 so they stand apart from captions, which get no
// tag at all.
QLabel *label(QWidget *parent, const char *name, const QString &text, bool data)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    if (data)
        l->setProperty(TDM1::TagProperty, -1);
    return l;
}

QLabel *link(QWidget *parent, const char *name, const QString &url, const QString &shown)
{
    // Shows `shown` as an HTML anchor to `url`, both escaped so that characters such as & or <
    // stay literal text.
    QLabel *l = label(parent, name,
                      QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), shown.toHtmlEscaped()), true);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Activating the link by mouse or keyboard hands the target to the system's default program,
    // for example the mail program for a mailto: address.
    QObject::connect(l, &QLabel::linkActivated, l,
                     [](const QString &target) { QDesktopServices::openUrl(QUrl(target)); });
    return l;
}

} // namespace

TFormAbout::TFormAbout(Shell &shell)
    : ChildWindow(shell, QStringLiteral("FormAbout"), QStringLiteral("Over dit programma"), QSize(420, 200))
{
    auto *picture = label(this, "Image1", QString(), true);
    picture->setPixmap(PictureIcon::fromFile(QStringLiteral(":/app.svg")).pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop);
    auto *title = label(this, "Label1", QStringLiteral("VEK Rozuvadovazivad"), false);
    QFont titleFont = title->font();
    // Five points above the label's default size.
    titleFont.setPointSize(titleFont.pointSize() + 5);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto *details = new QFormLayout;
    details->addRow(label(this, "Label2", QStringLiteral("Versie"), false),
                    label(this, "Label3", QStringLiteral(VEK_VERSION), true));
    details->addRow(label(this, "Label4", QStringLiteral("Gemaakt door"), false),
                    label(this, "Label5", QStringLiteral("VEK Software"), true));
    details->addRow(label(this, "Label6", QStringLiteral("E-mail"), false),
                    link(this, "Label7", QStringLiteral("mailto:") + MailAddress, MailAddress));
    details->addRow(label(this, "Label8", QStringLiteral("Website"), false),
                    link(this, "Label9", WebAddress, WebAddress));

    auto *text = new QVBoxLayout;
    text->addWidget(title);
    text->addSpacing(8);
    text->addLayout(details);
    text->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto *close = new QPushButton(PictureIcon::button(QStringLiteral("close")), QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("BitBtn1"));
    connect(close, &QPushButton::clicked, this, &ChildWindow::closeWindow);
    // Escape closes the window just as the close button does.
    closeOnEscape();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}
