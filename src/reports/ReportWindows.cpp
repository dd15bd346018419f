#include "ReportWindows.h"

#include "TFormOmzetPerKlantProject.h"
#include "TFormUrenPerGebruiker.h"
#include "TFormUrenPerKlantProject.h"

namespace ReportWindows {

QWidget *createUrenPerGebruiker(Shell &shell)
{
    return new TFormUrenPerGebruiker(shell);
}

QWidget *createUrenPerKlantProject(Shell &shell)
{
    return new TFormUrenPerKlantProject(shell);
}

QWidget *createOmzetPerKlantProject(Shell &shell)
{
    return new TFormOmzetPerKlantProject(shell);
}

} // namespace ReportWindows
