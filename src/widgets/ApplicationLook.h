#pragma once

#include <QColor>
#include <QPalette>

class QLabel;
class QLineEdit;
class QWidget;

// The look shared by every window.
namespace ApplicationLook {

// Light yellow: browsable grids and unlocked required entries.
inline const QColor LightYellow{255, 255, 204};

// The application's style and font, chosen so that every text fits in every offered language; they stay, whatever
// the desktop's platform theme sets.
void apply();

// The light look every window of the program keeps whatever the desktop's theme: white windows and fields,
// black text, light-grey buttons and locked fields, and for disabled controls a grey that stays readable
// (every text at least 4.5:1 against its background), with a selection colour that white text reads on.
QPalette lightPalette();

// Paints a field or drop-down list light yellow, its face included, keeping the window's text colours.
void makeLightYellow(QWidget *control);

// Gives `control` the palette `p` unless it has it already: a new palette repolishes and repaints the control and
// its children, even when its colours stay the same.
void keepPalette(QWidget *control, const QPalette &p);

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
