#include "SettingsWindows.h"

#include "ChildWindow.h"

namespace SettingsWindows {

QWidget *createVoorkeuren(Shell &shell)
{
    return new ChildWindow(shell, QStringLiteral("FormVoorkeuren"), QStringLiteral("Voorkeuren"), QSize(400, 300));
}

QWidget *createDatabase(Shell &shell)
{
    return new ChildWindow(shell, QStringLiteral("FormDatabase"), QStringLiteral("Database"), QSize(400, 300));
}

} // namespace SettingsWindows
