#pragma once

#include <QKeySequence>
#include <QList>

class QAbstractButton;
class QPushButton;
class QWidget;

// Keys that press a button from anywhere in its window while the button can be pressed, as a person expects of a
// desktop program's buttons. The button's hint is its caption (translated with the window) followed by its first
// key, in the words Qt uses for keys in the chosen language: "Opslaan (Ctrl+S)".
namespace ButtonKeys {

void give(QAbstractButton *button, QWidget *window, const QList<QKeySequence> &keys);

// The five buttons of a window that keeps entries, with their usual keys: Toevoegen Insert or Ctrl+N, Verwijderen
// Delete, Opslaan Ctrl+S, Annuleren Escape, Wijzigen F2. A field being typed in keeps its own keys (Delete deletes
// a character there).
void giveEntryButtons(QWidget *window, QPushButton *add, QPushButton *remove, QPushButton *save, QPushButton *cancel,
                      QPushButton *change);

} // namespace ButtonKeys
