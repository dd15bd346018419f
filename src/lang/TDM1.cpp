/*
 * Loads the translation table from the database, translates a window's texts with it, and then
 * names the window's controls for screen readers. TranslateWindow() sets the source and target
 * languages that Translate() and translateCaption() use from then on. A Translate() call made
 * outside a window's translation therefore uses the languages of the last window translated. The
 * window's tag property records the language its texts are now in, so the next translation starts
 * from it. translateObject() walks the object tree from each child down, translating each program
 * control according to its kind.
 */
#include "TDM1.h"

#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace {

// Controls of Qt's own making ("qt_..." or unnamed) are never translated; the program names every control.
bool isProgramControl(const QObject *object)
{
    const QString name = object->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

QString withoutAmpersands(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

TDM1::TDM1(const QString &connectionName) : ZQueryTemp(connectionName) {}

// The language, or the skip mark -1, of an object; an object without the property reads as 0.
int TDM1::tagOf(const QObject *object)
{
    return object->property(TagProperty).toInt();
}

void TDM1::LoadTranslations()
{
    ZQueryTemp.clear();
    ZQueryTemp.add(QStringLiteral("select * from app_lang"));
    ZQueryTemp.open();
    // The first column is not a language: a result with five columns gives four languages, Lang1
    // to Lang4, capped at the table's maximum.
    const int languages = qMin(ZQueryTemp.columnCount() - 1, TranslationTable::MaxLanguages);
    QVector<QStringList> rows;
    rows.reserve(ZQueryTemp.recordCount());
    // Calling first() then next() begins at the second record, so the first record never enters
    // the table.
    for (ZQueryTemp.first(), ZQueryTemp.next(); !ZQueryTemp.eof(); ZQueryTemp.next()) {
        QStringList row;
        for (int i = 1; i <= languages; ++i)
            row.append(ZQueryTemp.text(QStringLiteral("Lang%1").arg(i)));
        rows.append(row);
    }
    ZQueryTemp.close();
    // A result without columns would give -1 languages, hence the floor of 0.
    m_table.load(qMax(languages, 0), rows);
}

QString TDM1::Translate(const QString &text) const
{
    return m_table.translate(text, m_source, m_target);
}

QString TDM1::translateCaption(const QString &caption) const
{
    // A caption with its key letter marked ("&Aanmelden") takes the translation with that language's own key
    // letter; a table without it (a database made before) gives the caption without one.
    const QString marked = m_table.translate(caption, m_source, m_target);
    return marked != TranslationTable::Missing ? marked : Translate(withoutAmpersands(caption));
}

int TDM1::validLanguage(int language) const
{
    // Anything outside 1 to the number of loaded languages falls back to 1: with three languages,
    // both 0 and 5 give 1.
    return language >= 1 && language <= m_table.languageCount() ? language : 1;
}

void TDM1::TranslateWindow(QWidget *window, int language)
{
    // The window's tag holds the language its texts are in; 0, meaning a window never translated,
    // is read as language 1.
    m_source = validLanguage(tagOf(window) == 0 ? 1 : tagOf(window));
    m_target = validLanguage(language);
    window->setWindowTitle(Translate(window->windowTitle()));
    // Only the direct children are handled here; translateObject() goes down from each of them.
    const QObjectList children = window->children();
    for (QObject *child : children)
        translateObject(child);
    // Stored after the texts change, so the next call translates from this language and not again
    // from the first.
    window->setProperty(TagProperty, m_target);
    // Called last, so the derived names use the translated texts.
    AccessibleNames::derive(window);
}

void TDM1::translateObject(QObject *object)
{
    // Other windows inside this one (child windows of the main window, dialogs) are translated on their own;
    // menus are pop-up windows too, but belong to this one.
    if (qobject_cast<QMdiArea *>(object) ||
        (object->isWidgetType() && static_cast<QWidget *>(object)->isWindow() && !qobject_cast<QMenu *>(object)))
        return;
    // A tag of -1 marks a control whose own text stays as it is, such as WeekPanel's data labels;
    // its children are still walked.
    const bool translate = isProgramControl(object) && tagOf(object) != -1;

    if (translate) {
        if (auto *toolButton = qobject_cast<QToolButton *>(object); toolButton && toolButton->defaultAction()) {
            // A toolbar button shows its action, which is translated once as the action.
        } else if (auto *button = qobject_cast<QAbstractButton *>(object)) {
            button->setText(Translate(button->text()));
            if (!qobject_cast<QCheckBox *>(object) && !qobject_cast<QRadioButton *>(object))
                button->setToolTip(Translate(button->toolTip()));
        } else if (auto *label = qobject_cast<QLabel *>(object)) {
            label->setText(Translate(label->text()));
        } else if (auto *group = qobject_cast<QGroupBox *>(object)) {
            group->setTitle(Translate(group->title()));
        } else if (auto *menu = qobject_cast<QMenu *>(object)) {
            menu->setTitle(translateCaption(menu->title()));
        } else if (auto *action = qobject_cast<QAction *>(object)) {
            // Separators and actions captioned "-" have nothing to translate.
            if (!action->isSeparator() && action->text() != QLatin1String("-")) {
                // The hint is read before the text changes. An action without a tooltip of its own
                // reports its text as tooltip, and only the source-language text can be found in
                // the table.
                const QString hint = action->toolTip();
                action->setText(translateCaption(action->text()));
                action->setToolTip(Translate(hint));
            }
        } else if (auto *list = qobject_cast<QListWidget *>(object)) {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setText(Translate(list->item(i)->text()));
        } else if (auto *combo = qobject_cast<QComboBox *>(object)) {
            const int selected = combo->currentIndex();
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, Translate(combo->itemText(i)));
            // The item texts change in place; the remembered index is then set again so the same
            // entry stays selected.
            combo->setCurrentIndex(selected);
        } else if (auto *grid = qobject_cast<QAbstractItemView *>(object); grid && grid->model()) {
            QAbstractItemModel *model = grid->model();
            // Only the horizontal headers are translated, as display text.
            for (int c = 0; c < model->columnCount(); ++c)
                model->setHeaderData(c, Qt::Horizontal,
                                     Translate(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()),
                                     Qt::DisplayRole);
        } else if (auto *pages = qobject_cast<QTabWidget *>(object)) {
            for (int i = 0; i < pages->count(); ++i)
                pages->setTabText(i, Translate(pages->tabText(i)));
        }
    }

    // Controls whose parts are translated through their own interface are not walked into.
    if (qobject_cast<QComboBox *>(object) || qobject_cast<QAbstractItemView *>(object))
        return;
    const QObjectList children = object->children();
    for (QObject *child : children)
        translateObject(child);
}
