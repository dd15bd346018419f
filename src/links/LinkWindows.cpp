#include "LinkWindows.h"

#include "ChildWindow.h"

namespace LinkWindows {

QWidget *createGebruikersKlanten(Shell &shell)
{
    return new ChildWindow(shell, QStringLiteral("FormGebruikersKlanten"), QStringLiteral("GebruikersKlanten"), QSize(400, 300));
}

QWidget *createKlantenProjecten(Shell &shell)
{
    return new ChildWindow(shell, QStringLiteral("FormKlantenProjecten"), QStringLiteral("KlantenProjecten"), QSize(400, 300));
}

QWidget *createProjectenActiviteiten(Shell &shell)
{
    return new ChildWindow(shell, QStringLiteral("FormProjectenActiviteiten"), QStringLiteral("ProjectenActiviteiten"), QSize(400, 300));
}

} // namespace LinkWindows
