/*
 * Builds each of the four master-data windows on the given shell and returns it as a plain
 * QWidget, so callers need none of the concrete window headers.
 */
#include "MasterDataWindows.h"

#include "TFormActiviteiten.h"
#include "TFormGebruikers.h"
#include "TFormKlanten.h"
#include "TFormProjecten.h"

namespace MasterDataWindows {

QWidget *createGebruikers(Shell &shell)
{
    return new TFormGebruikers(shell);
}

QWidget *createKlanten(Shell &shell)
{
    return new TFormKlanten(shell);
}

QWidget *createProjecten(Shell &shell)
{
    return new TFormProjecten(shell);
}

QWidget *createActiviteiten(Shell &shell)
{
    return new TFormActiviteiten(shell);
}

} // namespace MasterDataWindows
