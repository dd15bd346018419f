#include "ReportWindows.h"

#include "ChildWindow.h"

namespace ReportWindows {

QWidget *createUrenPerGebruiker(Shell &shell)
{
    return new ChildWindow(shell, QStringLiteral("FormUrenPerGebruiker"), QStringLiteral("UrenPerGebruiker"), QSize(400, 300));
}

QWidget *createUrenPerKlantProject(Shell &shell)
{
    return new ChildWindow(shell, QStringLiteral("FormUrenPerKlantProject"), QStringLiteral("UrenPerKlantProject"), QSize(400, 300));
}

} // namespace ReportWindows
