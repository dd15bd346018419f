/*
 * Each call builds a new settings window on `shell` and hands it to the caller.
 */
#include "SettingsWindows.h"

#include "TFormDatabase.h"
#include "TFormVoorkeuren.h"

namespace SettingsWindows {

QWidget *createVoorkeuren(Shell &shell)
{
    return new TFormVoorkeuren(shell);
}

QWidget *createDatabase(Shell &shell)
{
    return new TFormDatabase(shell);
}

} // namespace SettingsWindows
