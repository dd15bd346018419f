/*
 * Describes the link window between projects and activities, and the constructor hands that
 * description to LinkWindow. Only active projects are offered as owners, sorted by name. The grid
 * lists activities with code, description and two rates. The description names the link table
 * projecten_activiteiten with one column for the project and one for the activity.
 */
#include "TFormProjectenActiviteiten.h"

#include "RateText.h"

// describe() is static, so the description exists before the base class is constructed and can be
// passed to its constructor.
TFormProjectenActiviteiten::TFormProjectenActiviteiten(Shell &shell) : LinkWindow(shell, describe()) {}

LinkWindowDescription TFormProjectenActiviteiten::describe()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

    LinkWindowDescription d;
    d.objectName = QStringLiteral("FormProjectenActiviteiten");
    d.caption = QStringLiteral("Koppelen projecten aan activiteiten");
    d.clientSize = QSize(1029, 449);
    d.ownerLabel = QStringLiteral("Naam project");
    // Only active projects can be chosen.
    d.ownerStatement = {QStringLiteral("select * from projecten"), QStringLiteral("where Proj_actief = 1"),
                        QStringLiteral("order by Proj_naam")};
    // The owner's key and its shown name come from the selected project row.
    d.ownerKeyField = QStringLiteral("Proj_seqnr");
    d.ownerNameField = QStringLiteral("Proj_naam");
    d.itemTable = QStringLiteral("activiteiten");
    d.itemKeyField = QStringLiteral("Act_seqnr");
    // Both rate columns are right-aligned and use RateText::gridText, so a rate shows as a euro
    // amount with grouped thousands and an empty value shows nothing.
    d.columns = {
        {QStringLiteral("Code"), QStringLiteral("Act_code"), 50},
        {QStringLiteral("Omschrijving"), QStringLiteral("Act_omschrijving"), 250},
        {QStringLiteral("Tarief inkoop"), QStringLiteral("Act_tarief_ink"), 75, right, RateText::gridText, false,
         right},
        {QStringLiteral("Tarief verkoop"), QStringLiteral("Act_tarief_verk"), 75, right, RateText::gridText, false,
         left},
    };
    // The activity list starts out sorted by description.
    d.defaultSortField = QStringLiteral("Act_omschrijving");
    d.linkTable = QStringLiteral("projecten_activiteiten");
    d.linkOwnerColumn = QStringLiteral("ProjAct_fk_project");
    d.linkItemColumn = QStringLiteral("ProjAct_fk_activiteit");
    d.notLinkedLabel = QStringLiteral("Niet gekoppelde activiteiten");
    d.linkedLabel = QStringLiteral("Gekoppelde activiteiten");
    d.linkingStatus = QStringLiteral("item(s) koppelen...");
    d.unlinkingStatus = QStringLiteral("item(s) ontkoppelen...");
    d.gridWidth = 493;
    d.buttonLeft = 504;
    return d;
}
