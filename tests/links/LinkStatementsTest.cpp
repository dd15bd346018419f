/*
 * Checks that LinkStatements, built from each link window's describe() result, gives exactly the
 * expected SQL lines for that window. The lines covered are the owner list, the not-linked and
 * linked item lists, and the insert and delete of one link. statements_data adds one row per
 * window, with each expected statement as a QStringList. statements fetches the description,
 * builds LinkStatements from it and compares each generated list with the column of the same name.
 * Owner key 12 and item key 3456 are fixed so the expected text can hold them literally.
 */
#include "LinkStatements.h"
#include "TFormGebruikersKlanten.h"
#include "TFormKlantenProjecten.h"
#include "TFormProjectenActiviteiten.h"
#include "TestRegistry.h"

#include <QtTest>

// Needed so QTest::addColumn and QFETCH can carry LinkWindowDescription values through the data
// table.
Q_DECLARE_METATYPE(LinkWindowDescription)

namespace {

// Builds the indentation of the subquery's continuation lines, so each padding width reads as a
// number instead of a literal run of spaces.
QString spaces(int count)
{
    return QString(count, QLatin1Char(' '));
}

} // namespace

// The statements of the three link windows, line for line, indentation and padding included.
class LinkStatementsTest : public QObject
{
    Q_OBJECT

private slots:
    void statements_data()
    {
        // Each column name must match the second argument of a QTEST call in statements(); QTest
        // looks the column up by that name when the test runs.
        QTest::addColumn<LinkWindowDescription>("description");
        QTest::addColumn<QStringList>("owners");
        QTest::addColumn<QStringList>("notLinked");
        QTest::addColumn<QStringList>("linked");
        QTest::addColumn<QStringList>("insert");
        QTest::addColumn<QStringList>("remove");

        // The padding lines the subquery's continuation lines up under "select" after the
        // parenthesis: "where Klnt_seqnr not in (" is 6 + 10 + 9 = 25 characters, and "where
        // Klnt_seqnr in (" is 21.
        QTest::newRow("users and customers")
            << TFormGebruikersKlanten::describe()
            << QStringList{"select * from gebruikers", "order by Gebr_naam, Gebr_seqnr"}
            << QStringList{"select *",
                           "from klanten",
                           "where Klnt_seqnr not in (select GebrKlnt_fk_klant",
                           spaces(25) + "from gebruikers_klanten",
                           spaces(25) + "where GebrKlnt_fk_gebruiker = 12)",
                           "order by Klnt_naam_org DESC"}
            << QStringList{"select *",
                           "from klanten",
                           "where Klnt_seqnr in (select GebrKlnt_fk_klant",
                           spaces(21) + "from gebruikers_klanten",
                           spaces(21) + "where GebrKlnt_fk_gebruiker = 12)",
                           "order by Klnt_naam_org DESC"}
            << QStringList{"insert into gebruikers_klanten",
                           "(GebrKlnt_fk_gebruiker, GebrKlnt_fk_klant)",
                           "values(",
                           "12,",
                           "3456",
                           ")"}
            << QStringList{"delete from gebruikers_klanten", "where GebrKlnt_fk_gebruiker = 12",
                           "and   GebrKlnt_fk_klant     = 3456"};

        // In the delete, both key names are padded to the longer one: KlntProj_fk_klant (17) plus
        // three spaces and KlntProj_fk_project (19) plus one both give 20, so the "=" signs line
        // up.
        QTest::newRow("customers and projects")
            << TFormKlantenProjecten::describe()
            << QStringList{"select * from klanten", "order by Klnt_naam_org, Klnt_seqnr"}
            << QStringList{"select *",
                           "from projecten",
                           "where Proj_seqnr not in (select KlntProj_fk_project",
                           spaces(25) + "from klanten_projecten",
                           spaces(25) + "where KlntProj_fk_klant = 12)",
                           "order by Proj_naam DESC"}
            << QStringList{"select *",
                           "from projecten",
                           "where Proj_seqnr in (select KlntProj_fk_project",
                           spaces(21) + "from klanten_projecten",
                           spaces(21) + "where KlntProj_fk_klant = 12)",
                           "order by Proj_naam DESC"}
            << QStringList{"insert into klanten_projecten",
                           "(KlntProj_fk_klant, KlntProj_fk_project)",
                           "values(",
                           "12,",
                           "3456",
                           ")"}
            << QStringList{"delete from klanten_projecten", "where KlntProj_fk_klant   = 12",
                           "and   KlntProj_fk_project = 3456"};

        // Unlike the other two owner statements, this one filters on Proj_actief = 1 and sorts on
        // Proj_naam alone; with Act_seqnr being one character shorter, the padding here is 24 and
        // 20.
        QTest::newRow("projects and activities")
            << TFormProjectenActiviteiten::describe()
            << QStringList{"select * from projecten", "where Proj_actief = 1", "order by Proj_naam"}
            << QStringList{"select *",
                           "from activiteiten",
                           "where Act_seqnr not in (select ProjAct_fk_activiteit",
                           spaces(24) + "from projecten_activiteiten",
                           spaces(24) + "where ProjAct_fk_project = 12)",
                           "order by Act_omschrijving DESC"}
            << QStringList{"select *",
                           "from activiteiten",
                           "where Act_seqnr in (select ProjAct_fk_activiteit",
                           spaces(20) + "from projecten_activiteiten",
                           spaces(20) + "where ProjAct_fk_project = 12)",
                           "order by Act_omschrijving DESC"}
            << QStringList{"insert into projecten_activiteiten",
                           "(ProjAct_fk_project, ProjAct_fk_activiteit)",
                           "values(",
                           "12,",
                           "3456",
                           ")"}
            << QStringList{"delete from projecten_activiteiten", "where ProjAct_fk_project    = 12",
                           "and   ProjAct_fk_activiteit = 3456"};
    }
    void statements()
    {
        QFETCH(LinkWindowDescription, description);
        const LinkStatements statements(description);
        // Passing the default field plus " DESC" shows that the sort key the caller gives is
        // written verbatim into the "order by" line, which is why every expected list ends in
        // DESC.
        const QString sortKey = description.defaultSortField + " DESC";
        // The owner statement is compared as the description holds it; LinkStatements does not
        // build it.
        QTEST(description.ownerStatement, "owners");
        QTEST(statements.notLinked(12, sortKey), "notLinked");
        QTEST(statements.linked(12, sortKey), "linked");
        // insert and remove take the owner key first and the item key second, matching the order
        // 12, 3456 in the expected lines.
        QTEST(statements.insert(12, 3456), "insert");
        QTEST(statements.remove(12, 3456), "remove");
    }
};

VEK_TEST_CLASS(LinkStatementsTest)
#include "LinkStatementsTest.moc"
