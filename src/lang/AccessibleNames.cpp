#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace AccessibleNames {

namespace {

// Marks a name given here, so that it follows the next translation, while a name given on purpose stays.
constexpr const char *DerivedProperty = "vekDerivedAccessibleName";

QString withoutAmpersands(QString text)
{
    return text.remove(QLatin1Char('&'));
}

bool insideMdiArea(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget())
        if (qobject_cast<const QMdiArea *>(parent))
            return true;
    return false;
}

// The title a person sees above the control: its window's, or its child window's inside the main window.
QString titleAbove(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<const QMdiSubWindow *>(w->parentWidget()))
            return w->windowTitle();
    return QString();
}

bool saysSomething(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool mayName(const QWidget *widget)
{
    return widget->accessibleName().isEmpty() || widget->property(DerivedProperty).toBool();
}

} // namespace

void derive(QWidget *window)
{
    QList<QWidget *> widgets;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (!insideMdiArea(widget, window))
            widgets << widget;

    QHash<const QWidget *, QString> buddyTexts;
    for (QWidget *widget : std::as_const(widgets))
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            buddyTexts.insert(label->buddy(), withoutAmpersands(label->text()));

    const auto nameOf = [&](QWidget *widget) -> QString {
        if (buddyTexts.contains(widget))
            return buddyTexts.value(widget);
        // A button showing only a picture, or only signs such as "...", is named by its hint.
        if (auto *button = qobject_cast<QAbstractButton *>(widget); button && !saysSomething(button->text()))
            return button->toolTip();
        // A drop-down list without a label of its own is named by the group it stands in.
        if (auto *group = qobject_cast<QGroupBox *>(widget->parentWidget()); group && qobject_cast<QComboBox *>(widget))
            return withoutAmpersands(group->title());
        if (qobject_cast<QAbstractScrollArea *>(widget))
            return titleAbove(widget);
        return QString();
    };
    for (QWidget *widget : std::as_const(widgets)) {
        // The list a drop-down list opens is named as the drop-down list.
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            QAbstractItemView *list = combo->view();
            if (mayName(list)) {
                const QString name = combo->accessibleName().isEmpty() ? nameOf(combo) : combo->accessibleName();
                list->setAccessibleName(name);
                list->setProperty(DerivedProperty, true);
            }
        }
        if (!mayName(widget))
            continue;
        QString name = nameOf(widget);
        // The entry field of an editable drop-down list is what gets the focus; it is named as the list.
        if (auto *combo = qobject_cast<QComboBox *>(widget->parentWidget());
            combo && qobject_cast<QLineEdit *>(widget) && name.isEmpty())
            name = combo->accessibleName().isEmpty() ? nameOf(combo) : combo->accessibleName();
        if (name.isEmpty())
            continue;
        widget->setAccessibleName(name);
        widget->setProperty(DerivedProperty, true);
    }
}

} // namespace AccessibleNames
