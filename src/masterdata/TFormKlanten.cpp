/*
 * Maintains the klanten table through MaintenanceWindow. The description sets the grid, key, sort
 * and delete guards, and the constructor adds the one required name entry. The two overrides build
 * the update and insert statements from that entry alone.
 */
#include "TFormKlanten.h"

#include "SqlValues.h"

#include <QLineEdit>

using SqlValues::QuotedText;

namespace {

MaintenanceDescription customers()
{
    MaintenanceDescription d;
    d.objectName = QStringLiteral("FormKlanten");
    d.caption = QStringLiteral("Klanten");
    d.size = QSize(525, 314);
    d.frame = QRect(QPoint(4, 36), QPoint(521, 101));
    d.grid = QRect(4, 108, 517, 201);
    d.table = QStringLiteral("klanten");
    d.keyField = QStringLiteral("Klnt_seqnr");
    d.defaultSortKey = QStringLiteral("Klnt_naam_org");
    d.columns = {{QStringLiteral("Naam organisatie"), QStringLiteral("Klnt_naam_org"), 280}};
    d.missingEntryMessage = QStringLiteral("Geen naam organisatie ingevuld.");
    // A customer is referred to by hour entries, user links and project links, and each of these
    // pairs names the table and its foreign key column.
    d.deleteGuards = {{QStringLiteral("urenregistratie"), QStringLiteral("Uren_fk_klant")},
                      {QStringLiteral("gebruikers_klanten"), QStringLiteral("GebrKlnt_fk_klant")},
                      {QStringLiteral("klanten_projecten"), QStringLiteral("KlntProj_fk_klant")}};
    return d;
}

} // namespace

TFormKlanten::TFormKlanten(Shell &shell) : MaintenanceWindow(shell, customers())
{
    Edit1 = addEntry(QStringLiteral("Edit1"), QRect(100, 44, 201, 21), 45, QStringLiteral("Klnt_naam_org"));
    addLabel(QStringLiteral("Naam organisatie"), 12, Edit1);
    // An empty name is refused with missingEntryMessage before any statement is built.
    setRequiredEntries({Edit1});
    FormCreate();
}

void TFormKlanten::addUpdateLines(Statement &statement, int key)
{
    statement.add(QStringLiteral("update klanten"));
    statement.add(QStringLiteral("set Klnt_naam_org = ") + QuotedText(Edit1->text()));
    statement.add(QStringLiteral("where Klnt_seqnr = ") + QString::number(key));
}

void TFormKlanten::addInsertLines(Statement &statement)
{
    // Only the name is given. Klnt_seqnr is not part of the insert.
    statement.add(QStringLiteral("insert into klanten"));
    statement.add(QStringLiteral("(Klnt_naam_org)"));
    statement.add(QStringLiteral("values ("));
    statement.add(QuotedText(Edit1->text()));
    statement.add(QStringLiteral(")"));
}
