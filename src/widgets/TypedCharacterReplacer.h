#pragma once

#include <QHash>
#include <QObject>

// Replaces characters as they are typed into an entry field: installed on a QLineEdit (or a combo box's line
// edit), a typed key whose text is one of the mapped characters arrives as its replacement instead. Used where
// a decimal comma or point must become the character the field expects ("12.5" typed as "12,5" in a rate,
// "8,30" typed as "8:30" in a time).
class TypedCharacterReplacer : public QObject
{
    Q_OBJECT

public:
    TypedCharacterReplacer(QWidget *field, QHash<QChar, QChar> replacements);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QChar, QChar> m_replacements;
};
