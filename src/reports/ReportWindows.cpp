/*
 * Each function builds one of the four report windows and returns it as a plain widget, so callers
 * need only the header and not the window classes.
 */
#include "ReportWindows.h"

#include "TFormOmzetPerKlantProject.h"
#include "TFormUrenExporteren.h"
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

QWidget *createUrenExporteren(Shell &shell)
{
    return new TFormUrenExporteren(shell);
}

QWidget *createOmzetPerKlantProject(Shell &shell)
{
    return new TFormOmzetPerKlantProject(shell);
}

} // namespace ReportWindows
