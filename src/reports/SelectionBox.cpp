/*
 * A group box that offers one item from a drop-down list or all items. fill() loads the list's
 * names while the caller keeps the rows' keys in a parallel list, and chosen() maps the selected
 * index back to its key.
 */
#include "SelectionBox.h"

#include "ApplicationLook.h"
#include "Shell.h"
#include "Statement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

SelectionBox::SelectionBox(QWidget *parent, const Names &names) : QGroupBox(names.title, parent)
{
    setObjectName(names.box);
    m_specific = new QRadioButton(names.specificText, this);
    m_specific->setObjectName(names.specific);
    m_specific->setChecked(true);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(names.combo);
    m_combo->setProperty("tag", -1);
    m_combo->setMinimumWidth(169);
    ApplicationLook::makeLightYellow(m_combo);
    m_all = new QRadioButton(names.allText, this);
    m_all->setObjectName(names.all);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_specific, 0, 0);
    grid->addWidget(m_combo, 0, 1);
    grid->addWidget(m_all, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

void SelectionBox::fill(Statement &query, const QString &nameField, const QString &keyField, QStringList &keys)
{
    query.open();
    // Keys and names are appended in step, so list item i belongs to keys[i]. Nothing is cleared
    // first, so both stay aligned only if they start aligned.
    for (query.first(); !query.eof(); query.next()) {
        keys << query.text(keyField);
        m_combo->addItem(query.text(nameField));
    }
    query.close();
}

std::optional<QString> SelectionBox::selectedKey(const QStringList &keys) const
{
    const int selected = m_combo->currentIndex();
    // The index is -1 for an empty list or no selection. The upper check covers a list with more
    // items than keys.
    if (selected < 0 || selected >= keys.size())
        return std::nullopt;
    return keys[selected];
}

std::optional<SelectionBox::Choice> SelectionBox::chosen(Shell &shell, const QStringList &keys,
                                                         const QString &missingMessage) const
{
    // "All" needs no selection and shows no message; its Choice carries no key.
    if (m_all->isChecked())
        return Choice{};
    const std::optional<QString> key = selectedKey(keys);
    if (!key) {
        shell.ShowDialog(missingMessage, Shell::Error);
        return std::nullopt;
    }
    return Choice{key};
}

SelectionBox::Names SelectionBox::customerNames()
{
    return {QStringLiteral("GroupBox2"),        QStringLiteral("Klant(en)"), QStringLiteral("RadioButton1"),
            QStringLiteral("Specifieke klant"), QStringLiteral("ComboBox1"), QStringLiteral("RadioButton2"),
            QStringLiteral("Alle klanten")};
}
