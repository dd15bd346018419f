/*
 * Fills in the LinkWindowDescription that LinkWindow works from, with gebruikers as owners,
 * klanten as items and gebruikers_klanten as the link table.
 */
#include "TFormGebruikersKlanten.h"

// describe() is static, so it can run in the base initialiser, before the LinkWindow part exists.
TFormGebruikersKlanten::TFormGebruikersKlanten(Shell &shell) : LinkWindow(shell, describe()) {}

LinkWindowDescription TFormGebruikersKlanten::describe()
{
    LinkWindowDescription d;
    d.objectName = QStringLiteral("FormGebruikersKlanten");
    d.caption = QStringLiteral("Koppelen gebruikers aan klanten");
    d.clientSize = QSize(677, 450);
    d.ownerLabel = QStringLiteral("Gebruiker");
    d.ownerStatement = {QStringLiteral("select * from gebruikers"), QStringLiteral("order by Gebr_naam, Gebr_seqnr")};
    d.ownerKeyField = QStringLiteral("Gebr_seqnr");
    d.ownerNameField = QStringLiteral("Gebr_naam");
    d.itemTable = QStringLiteral("klanten");
    d.itemKeyField = QStringLiteral("Klnt_seqnr");
    // One column, 280 pixels wide; its field equals defaultSortField, so this title is bold when
    // the window opens.
    d.columns = {{QStringLiteral("Naam organisatie"), QStringLiteral("Klnt_naam_org"), 280}};
    d.defaultSortField = QStringLiteral("Klnt_naam_org");
    d.linkTable = QStringLiteral("gebruikers_klanten");
    d.linkOwnerColumn = QStringLiteral("GebrKlnt_fk_gebruiker");
    d.linkItemColumn = QStringLiteral("GebrKlnt_fk_klant");
    d.notLinkedLabel = QStringLiteral("Niet gekoppelde klanten");
    d.linkedLabel = QStringLiteral("Gekoppelde klanten");
    d.linkingStatus = QStringLiteral("item(s) koppelen...");
    d.unlinkingStatus = QStringLiteral("item(s) ontkoppelen...");
    // Lists 317 wide at x 8 and x 354, with the buttons at 328, end at 671, inside the 677-pixel
    // client width.
    d.gridWidth = 317;
    d.buttonLeft = 328;
    return d;
}
