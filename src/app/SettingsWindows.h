#pragma once

class QWidget;
class Shell;

// Creates the preferences and database settings windows (the main window opens them).
namespace SettingsWindows {

QWidget *createVoorkeuren(Shell &shell);
QWidget *createDatabase(Shell &shell);

} // namespace SettingsWindows
