#pragma once

#include <QColor>

class QLineEdit;
class QWidget;

// The look shared by every window.
namespace ApplicationLook {

// Light yellow: browsable grids and unlocked required entries.
inline const QColor LightYellow{255, 255, 204};

// The application font, chosen so that every text fits in every offered language.
void apply();

// Shows every typed character of a password field as "#".
void makePasswordField(QLineEdit *edit);

} // namespace ApplicationLook
