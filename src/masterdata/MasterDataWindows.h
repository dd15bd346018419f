#pragma once

class QWidget;
class Shell;

// Creates the windows of this part of the program (the main window opens them).
namespace MasterDataWindows {

QWidget *createGebruikers(Shell &shell);
QWidget *createKlanten(Shell &shell);
QWidget *createProjecten(Shell &shell);
QWidget *createActiviteiten(Shell &shell);

} // namespace MasterDataWindows
