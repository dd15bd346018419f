#include "HourWindows.h"

#include "TFormUrenregistratie.h"

namespace HourWindows {

QWidget *createUrenregistratie(Shell &shell)
{
    return new TFormUrenregistratie(shell);
}

} // namespace HourWindows
