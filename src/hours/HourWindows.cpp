#include "HourWindows.h"

#include "ChildWindow.h"

namespace HourWindows {

QWidget *createUrenregistratie(Shell &shell)
{
    return new ChildWindow(shell, QStringLiteral("FormUrenregistratie"), QStringLiteral("Urenregistratie"), QSize(400, 300));
}

} // namespace HourWindows
