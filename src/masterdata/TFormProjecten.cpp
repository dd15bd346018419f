/*
 * Maintains the projecten table through MaintenanceWindow. The description sets the grid with a
 * name and an active flag column, and the constructor binds a required name entry and an active
 * check box to their columns. The two overrides write both fields, the update limited to the row
 * whose key it is given.
 */
#include "TFormProjecten.h"

#include "SqlValues.h"

#include <QCheckBox>
#include <QLineEdit>

using SqlValues::QuotedText;

namespace {

MaintenanceDescription projects()
{
    MaintenanceDescription d;
    d.objectName = QStringLiteral("FormProjecten");
    d.caption = QStringLiteral("Projecten");
    d.size = QSize(525, 314);
    d.frame = QRect(QPoint(4, 36), QPoint(521, 101));
    d.grid = QRect(4, 108, 517, 201);
    d.table = QStringLiteral("projecten");
    d.keyField = QStringLiteral("Proj_seqnr");
    d.defaultSortKey = QStringLiteral("Proj_naam");
    // The active column is marked as a flag column, next to the name column.
    GridColumn active{QStringLiteral("Actief"), QStringLiteral("Proj_actief"), 70};
    active.flag = true;
    d.columns = {{QStringLiteral("Naam project"), QStringLiteral("Proj_naam"), 280}, active};
    d.missingEntryMessage = QStringLiteral("Geen naam project ingevuld.");
    // A project is referred to by hour entries, customer links and activity links, and these pairs
    // name each table with its foreign key column.
    d.deleteGuards = {{QStringLiteral("urenregistratie"), QStringLiteral("Uren_fk_project")},
                      {QStringLiteral("klanten_projecten"), QStringLiteral("KlntProj_fk_project")},
                      {QStringLiteral("projecten_activiteiten"), QStringLiteral("ProjAct_fk_project")}};
    return d;
}

} // namespace

TFormProjecten::TFormProjecten(Shell &shell) : MaintenanceWindow(shell, projects())
{
    Edit1 = addEntry(QStringLiteral("Edit1"), QRect(104, 44, 201, 21), 45, QStringLiteral("Proj_naam"));
    addLabel(QStringLiteral("Naam project"), 12, Edit1);
    // CheckBox1 edits Proj_actief, and both statement builders write it as 1 or 0.
    CheckBox1 = addCheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Actief"), QRect(320, 46, 49, 17),
                            QStringLiteral("Proj_actief"));
    setRequiredEntries({Edit1});
    FormCreate();
}

void TFormProjecten::addUpdateLines(Statement &statement, int key)
{
    statement.add(QStringLiteral("update projecten"));
    statement.add(QStringLiteral("set Proj_naam = ") + QuotedText(Edit1->text()) + QStringLiteral(","));
    statement.add(CheckBox1->isChecked() ? QStringLiteral("    Proj_actief      = 1")
                                         : QStringLiteral("    Proj_actief      = 0"));
    // The key limits the update to the one row being changed.
    statement.add(QStringLiteral("where Proj_seqnr = ") + QString::number(key));
}

void TFormProjecten::addInsertLines(Statement &statement)
{
    statement.add(QStringLiteral("insert into projecten"));
    statement.add(QStringLiteral("(Proj_naam, Proj_actief)"));
    statement.add(QStringLiteral("values ("));
    statement.add(QuotedText(Edit1->text()) + QStringLiteral(","));
    statement.add(CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    statement.add(QStringLiteral(")"));
}
