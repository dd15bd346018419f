#pragma once

class QWidget;
class Shell;

// Creates the windows of this part of the program (the main window opens them).
namespace LinkWindows {

QWidget *createGebruikersKlanten(Shell &shell);
QWidget *createKlantenProjecten(Shell &shell);
QWidget *createProjectenActiviteiten(Shell &shell);

} // namespace LinkWindows
