#pragma once

class QWidget;
class Shell;

// Creates the windows of this part of the program (the main window opens them).
namespace HourWindows {

QWidget *createUrenregistratie(Shell &shell);
QWidget *createOntbrekendeUren(Shell &shell);

} // namespace HourWindows
