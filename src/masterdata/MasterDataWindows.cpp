#include "MasterDataWindows.h"

#include "ChildWindow.h"

namespace MasterDataWindows {

QWidget *createGebruikers(Shell &shell)
{
    return new ChildWindow(shell, QStringLiteral("FormGebruikers"), QStringLiteral("Gebruikers"), QSize(400, 300));
}

QWidget *createKlanten(Shell &shell)
{
    return new ChildWindow(shell, QStringLiteral("FormKlanten"), QStringLiteral("Klanten"), QSize(400, 300));
}

QWidget *createProjecten(Shell &shell)
{
    return new ChildWindow(shell, QStringLiteral("FormProjecten"), QStringLiteral("Projecten"), QSize(400, 300));
}

QWidget *createActiviteiten(Shell &shell)
{
    return new ChildWindow(shell, QStringLiteral("FormActiviteiten"), QStringLiteral("Activiteiten"), QSize(400, 300));
}

} // namespace MasterDataWindows
