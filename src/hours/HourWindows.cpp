/*
 * Each call constructs a new window with the given shell and returns it as a plain QWidget.
 */
#include "HourWindows.h"

#include "TFormOntbrekendeUren.h"
#include "TFormUrenregistratie.h"

namespace HourWindows {

QWidget *createUrenregistratie(Shell &shell)
{
    return new TFormUrenregistratie(shell);
}

QWidget *createOntbrekendeUren(Shell &shell)
{
    return new TFormOntbrekendeUren(shell);
}

} // namespace HourWindows
