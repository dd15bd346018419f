#pragma once

class QWidget;
class Shell;

// Creates the windows of this part of the program (the main window opens them).
namespace ReportWindows {

QWidget *createUrenPerGebruiker(Shell &shell);
QWidget *createUrenPerKlantProject(Shell &shell);
QWidget *createOmzetPerKlantProject(Shell &shell);
QWidget *createUrenExporteren(Shell &shell);

} // namespace ReportWindows
