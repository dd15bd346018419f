#pragma once

#include <QGroupBox>
#include <QStringList>
#include <optional>

class QComboBox;
class QRadioButton;
class Shell;
class Statement;

// A choice of one item or all of them in a report window: a radio button for one item with a drop-down list of
// names beside it, and a radio button for all items below. The names come from a statement, each paired with its
// row's key in a key list of the window's.
class SelectionBox : public QGroupBox
{
    Q_OBJECT

public:
    // The controls' object names and texts; "one item" is chosen at the start.
    struct Names
    {
        QString box;
        QString title;
        QString specific;
        QString specificText;
        QString combo;
        QString all;
        QString allText;
    };

    SelectionBox(QWidget *parent, const Names &names);

    QRadioButton *specific() const { return m_specific; }
    QComboBox *combo() const { return m_combo; }
    QRadioButton *all() const { return m_all; }

    // Opens `query` and appends, for every row in order, its `keyField` to `keys` and its `nameField` to the
    // list; then closes the query.
    void fill(Statement &query, const QString &nameField, const QString &keyField, QStringList &keys);
    // The key at the list's selected index, when there is one.
    std::optional<QString> selectedKey(const QStringList &keys) const;

    struct Choice
    {
        std::optional<QString> key; // none: all items
    };
    // The choice, with the keys of the list's items; nothing, after telling the person `missingMessage`, when one
    // item is to be chosen and none is.
    std::optional<Choice> chosen(Shell &shell, const QStringList &keys, const QString &missingMessage) const;

    // The names of the choice of a customer or all customers.
    static Names customerNames();

private:
    QRadioButton *m_specific = nullptr;
    QComboBox *m_combo = nullptr;
    QRadioButton *m_all = nullptr;
};
