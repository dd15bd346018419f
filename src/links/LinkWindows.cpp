/*
 * Each factory makes one concrete link window for the given shell and returns it as a plain
 * QWidget, so callers need only this header.
 */
#include "LinkWindows.h"

#include "TFormGebruikersKlanten.h"
#include "TFormKlantenProjecten.h"
#include "TFormProjectenActiviteiten.h"

namespace LinkWindows {

QWidget *createGebruikersKlanten(Shell &shell)
{
    return new TFormGebruikersKlanten(shell);
}

QWidget *createKlantenProjecten(Shell &shell)
{
    return new TFormKlantenProjecten(shell);
}

QWidget *createProjectenActiviteiten(Shell &shell)
{
    return new TFormProjectenActiviteiten(shell);
}

} // namespace LinkWindows
