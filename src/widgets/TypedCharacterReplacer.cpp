/*
 * Swaps mapped characters in key presses on one field: the filter, owned by and installed on the
 * field, swallows a press whose one-character text is mapped and sends the field a press with the
 * replacement instead.
 */
#include "TypedCharacterReplacer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

TypedCharacterReplacer::TypedCharacterReplacer(QWidget *field, QHash<QChar, QChar> replacements)
    : QObject(field), m_replacements(std::move(replacements))
{
    field->installEventFilter(this);
}

bool TypedCharacterReplacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->text().size() != 1)
        return false;
    const auto found = m_replacements.constFind(key->text().front());
    if (found == m_replacements.constEnd())
        return false;
    const QString replacement(*found);
    // Key code 0: only the text carries the replacement, while modifiers, repeat flag and count
    // are kept.
    QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers(), replacement, key->isAutoRepeat(),
                       static_cast<ushort>(key->count()));
    QCoreApplication::sendEvent(watched, &replaced);
    return true;
}
