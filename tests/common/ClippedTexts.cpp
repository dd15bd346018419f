/*
 * Walks a window and every child widget, checks whether each visible control's text fits the room
 * the control has now, and collects one line for each control that fails. Labels, buttons, group
 * boxes and drop-down lists are measured with their own font metrics, size hints or style
 * rectangles. Table views are checked column by column against their horizontal header. Controls
 * with tag -1, hidden controls and icon-only tool buttons are never checked.
 */
#include "ClippedTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QToolButton>

namespace ClippedTexts {

namespace {

QString plain(QString text)
{
    // Mnemonic ampersands are not drawn, so they are removed before measuring; every ampersand
    // goes, so "&&" loses both characters.
    return text.remove(QLatin1Char('&'));
}

bool labelFits(const QLabel *label)
{
    // Rich text cannot be measured with plain font metrics, so such labels count as fitting, and
    // so do empty ones.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
        return true;
    const QRect room = label->contentsRect();
    if (label->wordWrap())
        return label->heightForWidth(room.width()) <= room.height();
    const QFontMetrics metrics(label->font());
    const QStringList lines = plain(label->text()).split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // One pixel of slack in each direction; for example, two lines at a font height of 16 need 32
    // pixels, so a content height of 31 still passes.
    return widest <= room.width() + 1 && metrics.height() * lines.size() <= room.height() + 1;
}

bool buttonFits(const QAbstractButton *button)
{
    if (button->text().isEmpty())
        return true;
    // Check boxes and radio buttons must fit their whole size hint, with no slack.
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
        return button->sizeHint().width() <= button->width();
    // A push button's size hint keeps a margin on either side beyond what its text and picture need.
    return button->sizeHint().width() <= button->width() + 8;
}

bool groupTitleFits(const QGroupBox *group)
{
    return QFontMetrics(group->font()).horizontalAdvance(plain(group->title())) + 12 <= group->width();
}

bool comboFits(const QComboBox *combo)
{
    // The edit field's rectangle comes from the style, so the arrow and frame are not counted as
    // room for the current text.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return QFontMetrics(combo->font()).horizontalAdvance(combo->currentText()) <= field.width();
}

// The column titles of a list, in the bold (and italic) a sorted column's title takes.
QStringList clippedTitles(const QAbstractItemView *view, const QHeaderView *titles)
{
    QStringList clipped;
    if (!view->model())
        return clipped;
    // Every title is measured as if its column were the sorted one, so a title that fits only in
    // the regular font is still reported.
    QFont font = titles->font();
    font.setBold(true);
    font.setItalic(true);
    const QFontMetrics metrics(font);
    // The header margin applies on both sides of a section.
    const int margin = 2 * titles->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles);
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (titles->isSectionHidden(c))
            continue;
        const QString title = view->model()->headerData(c, Qt::Horizontal).toString();
        if (metrics.horizontalAdvance(title) + margin > titles->sectionSize(c))
            clipped << QStringLiteral("%1 title \"%2\"").arg(view->objectName(), title);
    }
    return clipped;
}

} // namespace

QStringList in(QWidget *window)
{
    QStringList clipped;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // The window itself is checked too, in case it is a control.
    widgets.prepend(window);
    for (QWidget *widget : std::as_const(widgets)) {
        // isVisibleTo judges visibility relative to the window, so the check also works before the
        // window is shown.
        if (!widget->isVisibleTo(window) || widget->property("tag").toInt() == -1)
            continue;
        bool fits = true;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            fits = labelFits(label);
            text = label->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // A toolbar's buttons show their pictures only.
            if (qobject_cast<QToolButton *>(widget) &&
                static_cast<QToolButton *>(widget)->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            fits = buttonFits(button);
            text = button->text();
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            fits = groupTitleFits(group);
            text = group->title();
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            fits = comboFits(combo);
            text = combo->currentText();
        } else if (auto *table = qobject_cast<QTableView *>(widget)) {
            // Tables report their column titles one line each, so the shared report below is
            // skipped for them.
            clipped << clippedTitles(table, table->horizontalHeader());
            continue;
        }
        if (!fits)
            clipped << QStringLiteral("%1 \"%2\"").arg(widget->objectName(), text);
    }
    return clipped;
}

} // namespace ClippedTexts
