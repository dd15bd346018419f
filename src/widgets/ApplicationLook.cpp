#include "ApplicationLook.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace ApplicationLook {

namespace {

// Sets the application's font again whenever something else sets another.
class FontKeeper : public QObject
{
public:
    explicit FontKeeper(QFont font) : QObject(qApp), m_font(std::move(font))
    {
        QApplication::setFont(m_font);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange && QApplication::font() != m_font)
            QApplication::setFont(m_font);
        return false;
    }

private:
    QFont m_font;
};

} // namespace

void apply()
{
    // The windows have fixed sizes, laid out for this style and font. A desktop's platform theme (qt6ct, KDE's)
    // chooses a style and font of its own, and may set its font again once the program runs: the program keeps
    // its own, or the longer translations no longer fit.
    QApplication::setStyle(QStringLiteral("Fusion"));
    static const QPointer<FontKeeper> keeper = [] {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(9);
        return new FontKeeper(font);
    }();
}

QPalette lightPalette()
{
    static const QPalette light = [] {
        const QColor black(0, 0, 0);
        const QColor white(255, 255, 255);
        const QColor buttonFace(239, 239, 239);
        // 6.1:1 on the button face, 7:1 on white.
        const QColor disabledText(89, 89, 89);
        QPalette p(QApplication::palette());
        const auto set = [&p](QPalette::ColorRole role, const QColor &colour) {
            p.setColor(QPalette::Active, role, colour);
            p.setColor(QPalette::Inactive, role, colour);
            p.setColor(QPalette::Disabled, role, colour);
        };
        set(QPalette::Window, white);
        set(QPalette::WindowText, black);
        set(QPalette::Base, white);
        set(QPalette::AlternateBase, QColor(247, 247, 247));
        set(QPalette::Text, black);
        set(QPalette::Button, buttonFace);
        set(QPalette::ButtonText, black);
        set(QPalette::BrightText, white);
        set(QPalette::Light, white);
        set(QPalette::Midlight, QColor(202, 202, 202));
        set(QPalette::Mid, QColor(184, 184, 184));
        set(QPalette::Dark, QColor(159, 159, 159));
        set(QPalette::Shadow, QColor(118, 118, 118));
        // 5.3:1 against white text.
        set(QPalette::Highlight, QColor(31, 111, 176));
        set(QPalette::HighlightedText, white);
        set(QPalette::ToolTipBase, QColor(255, 255, 220));
        set(QPalette::ToolTipText, black);
        set(QPalette::PlaceholderText, QColor(109, 109, 109));
        set(QPalette::Link, QColor(0, 0, 255));
        set(QPalette::LinkVisited, QColor(128, 0, 128));
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, disabledText);
        p.setColor(QPalette::Disabled, QPalette::Base, buttonFace);
        p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
        return p;
    }();
    return light;
}

namespace {

// The text colours of the light look on `p`: a control may take its palette before it has its window.
void useLightText(QPalette &p)
{
    const QPalette light = lightPalette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(group, role, light.color(group, role));
}

} // namespace

void makeLightYellow(QWidget *control)
{
    QPalette p = control->palette();
    useLightText(p);
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto role : {QPalette::Base, QPalette::Button})
            p.setColor(group, role, LightYellow);
    control->setPalette(p);
}

void setEntryLocked(QWidget *control, bool locked, bool required)
{
    // The palette holds the colours of both states: the usable one in the active and inactive groups, the
    // locked one in the disabled group. So it is set once, and locking and unlocking only disable and enable,
    // which is all a save or a cancel then costs.
    QPalette p = control->palette();
    useLightText(p);
    const QColor usable = required ? LightYellow : lightPalette().color(QPalette::Base);
    p.setColor(QPalette::Active, QPalette::Base, usable);
    p.setColor(QPalette::Inactive, QPalette::Base, usable);
    p.setColor(QPalette::Disabled, QPalette::Base, lightPalette().color(QPalette::Button));
    keepPalette(control, p);
    control->setEnabled(!locked);
}

void keepPalette(QWidget *control, const QPalette &p)
{
    if (p != control->palette() || p.resolveMask() != control->palette().resolveMask())
        control->setPalette(p);
}

void makePasswordField(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 35"));
    // A style sheet gives the field the desktop's colours again: it keeps the light look explicitly.
    edit->setPalette(lightPalette());
}

void fitOnOneLine(QLabel *label)
{
    const QFont windowFont = label->parentWidget() ? label->parentWidget()->font() : QApplication::font();
    const int room = label->contentsRect().width();
    // Only what changes is set: setting a label's font or wrapping asks its window for a new layout, even when
    // the value stays the same.
    // Widths in per cent of the font's own; below the last step the letters grow hard to tell apart.
    for (const int stretch : {int(QFont::Unstretched), 95, 90, 85}) {
        QFont font = windowFont;
        if (stretch != QFont::Unstretched)
            font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(label->text()) <= room) {
            if (label->font() != font)
                label->setFont(font);
            if (label->wordWrap())
                label->setWordWrap(false);
            return;
        }
    }
    if (label->font() != windowFont)
        label->setFont(windowFont);
    if (!label->wordWrap())
        label->setWordWrap(true);
}

} // namespace ApplicationLook
