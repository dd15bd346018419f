#pragma once

#include <QPoint>
#include <QString>
#include <optional>

class QWidget;

// Saves a picture of a window as NAME.png into the folder named by the environment variable
// VEK_SCREENSHOTS, when it is set; otherwise does nothing. Used to look at windows as a person would.
namespace Screenshots {
void save(QWidget *widget, const QString &name);
// The same for `window` with the open message box or menu `box` drawn over it, as a person sees them: over
// its middle, or with its top left corner at `place` (in the window's coordinates).
void saveWithBox(QWidget *window, QWidget *box, const QString &name, std::optional<QPoint> place = std::nullopt);
// The rows of a data-driven test run once per language: column "language" (1, 2, 3), rows "nl", "en", "de".
void languageRows();
} // namespace Screenshots
