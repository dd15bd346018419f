/*
 * Fills in the LinkWindowDescription that LinkWindow works from, with klanten as owners, projecten
 * as items and klanten_projecten as the link table.
 */
#include "TFormKlantenProjecten.h"

// describe() is static, so it can run in the base initialiser, before the LinkWindow part exists.
TFormKlantenProjecten::TFormKlantenProjecten(Shell &shell) : LinkWindow(shell, describe()) {}

LinkWindowDescription TFormKlantenProjecten::describe()
{
    LinkWindowDescription d;
    d.objectName = QStringLiteral("FormKlantenProjecten");
    d.caption = QStringLiteral("Koppelen klanten aan projecten");
    d.clientSize = QSize(677, 450);
    d.ownerLabel = QStringLiteral("Naam organisatie");
    // Owners are ordered by name and then by key, so owners with the same name keep a fixed order
    // in the combo box.
    d.ownerStatement = {QStringLiteral("select * from klanten"), QStringLiteral("order by Klnt_naam_org, Klnt_seqnr")};
    d.ownerKeyField = QStringLiteral("Klnt_seqnr");
    d.ownerNameField = QStringLiteral("Klnt_naam_org");
    // Every project is listed, active or not.
    d.itemTable = QStringLiteral("projecten");
    // This key is what insert and remove write into KlntProj_fk_project.
    d.itemKeyField = QStringLiteral("Proj_seqnr");
    d.columns = {{QStringLiteral("Naam project"), QStringLiteral("Proj_naam"), 280}};
    d.defaultSortField = QStringLiteral("Proj_naam");
    d.linkTable = QStringLiteral("klanten_projecten");
    d.linkOwnerColumn = QStringLiteral("KlntProj_fk_klant");
    d.linkItemColumn = QStringLiteral("KlntProj_fk_project");
    d.notLinkedLabel = QStringLiteral("Niet gekoppelde projecten");
    d.linkedLabel = QStringLiteral("Gekoppelde projecten");
    d.linkingStatus = QStringLiteral("item koppelen...");
    d.unlinkingStatus = QStringLiteral("item ontkoppelen...");
    // The same geometry as TFormGebruikersKlanten: lists 317 wide, buttons at 328, right list at
    // 354.
    d.gridWidth = 317;
    d.buttonLeft = 328;
    return d;
}
