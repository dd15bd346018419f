#pragma once

#include <QColor>

class QLabel;
class QLineEdit;
class QWidget;

// The look shared by every window.
namespace ApplicationLook {

// Light yellow: browsable grids and unlocked required entries.
inline const QColor LightYellow{255, 255, 204};

// The application font, chosen so that every text fits in every offered language.
void apply();

// Locks or unlocks an entry control: a locked one is disabled with the button-face background; an unlocked
// one is enabled with the window background, or light yellow when `required`.
void setEntryLocked(QWidget *control, bool locked, bool required = false);

// Shows every typed character of a password field as "#".
void makePasswordField(QLineEdit *edit);

// Shows the label's (translated) text on one line in the room the label has: in the window's font when it fits,
// else a little condensed, as far as the text stays easy to read. Only a text that does not fit even then is
// wrapped onto more lines. Call again after the text changes.
void fitOnOneLine(QLabel *label);

} // namespace ApplicationLook
