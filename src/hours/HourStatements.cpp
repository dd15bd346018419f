/*
 * Builds each statement as a list of lines. Text values pass through QuotedText, and keys are
 * written with arg or QString::number. The period queries compare Uren_datum_mysql, which insert
 * and update write from DateTexts::SortableDate of the day; the one-day queries compare Uren_datum
 * as stored.
 */
#include "HourStatements.h"

#include "DateTexts.h"
#include "SqlValues.h"

using SqlValues::QuotedText;

namespace HourStatements {

// The inner joins with gebruikers, klanten, projecten and activiteiten drop an entry whose key
// finds no row in one of them. After sortKey, the day and the two times break ties.
QStringList weekList(int user, const QString &fromDay, const QString &toDay, const QString &sortKey)
{
    return {
        QStringLiteral("select *"),
        QStringLiteral("from urenregistratie, gebruikers, klanten, projecten, activiteiten"),
        QStringLiteral("where Uren_fk_gebruiker   = Gebr_seqnr"),
        QStringLiteral("and   Uren_fk_klant       = Klnt_seqnr"),
        QStringLiteral("and   Uren_fk_project     = Proj_seqnr"),
        QStringLiteral("and   Uren_fk_activiteit  = Act_seqnr"),
        QStringLiteral("and   Uren_fk_gebruiker   = %1").arg(user),
        QStringLiteral("and   Uren_datum_mysql   >= ") + QuotedText(fromDay),
        QStringLiteral("and   Uren_datum_mysql   <= ") + QuotedText(toDay),
        QStringLiteral("order by ") + sortKey + QStringLiteral(", Uren_datum, Uren_tijd_van, Uren_tijd_tot"),
    };
}

// Only customers with a gebruikers_klanten row for this user are listed; a user with none gets an
// empty result.
QStringList linkedCustomers(int user)
{
    return {
        QStringLiteral("select * from klanten, gebruikers_klanten"),
        QStringLiteral("where Klnt_seqnr = GebrKlnt_fk_klant"),
        QStringLiteral("and   GebrKlnt_fk_gebruiker = %1").arg(user),
    };
}

// Proj_actief = 1 leaves out inactive projects, so a customer whose linked projects are all
// inactive yields nothing.
QStringList activeProjectsOfCustomer(int customer)
{
    return {
        QStringLiteral("select * from projecten, klanten_projecten"),
        QStringLiteral("where Proj_seqnr = KlntProj_fk_project"),
        QStringLiteral("and   KlntProj_fk_klant = %1").arg(customer),
        QStringLiteral("and   Proj_actief = 1"),
    };
}

// No further filter: every activity linked to the project through projecten_activiteiten is
// listed.
QStringList activitiesOfProject(int project)
{
    return {
        QStringLiteral("select * from activiteiten, projecten_activiteiten"),
        QStringLiteral("where Act_seqnr = ProjAct_fk_activiteit"),
        QStringLiteral("and   ProjAct_fk_project = %1").arg(project),
    };
}

// The day is compared with Uren_datum as written, so it must match the stored text exactly. The
// join keeps only entries whose user row exists.
QStringList entriesOfDayByEnd(int user, const QString &day)
{
    return {
        QStringLiteral("select Uren_seqnr, Uren_tijd_tot"),
        QStringLiteral("from urenregistratie, gebruikers"),
        QStringLiteral("where Uren_fk_gebruiker = Gebr_seqnr"),
        QStringLiteral("and   Uren_fk_gebruiker = %1").arg(user),
        QStringLiteral("and   Uren_datum = ") + QuotedText(day),
        QStringLiteral("order by Uren_tijd_tot"),
    };
}

// One row per entry, with no grouping, so a day holding three entries appears three times.
QStringList datesOfPeriod(int user, const QString &fromDay, const QString &toDay)
{
    return {
        QStringLiteral("select Uren_datum"),
        QStringLiteral("from urenregistratie, gebruikers"),
        QStringLiteral("where Uren_fk_gebruiker = Gebr_seqnr"),
        QStringLiteral("and   Uren_fk_gebruiker = %1").arg(user),
        QStringLiteral("and   Uren_datum_mysql >= ") + QuotedText(fromDay),
        QStringLiteral("and   Uren_datum_mysql <= ") + QuotedText(toDay),
        QStringLiteral("order by Uren_datum_mysql"),
    };
}

// Act_meetellen = 1 keeps only entries whose activity counts. The leading line is an SQL comment
// and goes to the database with the statement.
QStringList countedEntriesOfDay(int user, const QString &day)
{
    return {
        QStringLiteral("/* Controleer of er records aanwezig zijn voor specifieke datum*/"),
        QStringLiteral("select *"),
        QStringLiteral("from urenregistratie, activiteiten"),
        QStringLiteral("where Uren_fk_activiteit = Act_seqnr"),
        QStringLiteral("and Uren_datum = ") + QuotedText(day),
        QStringLiteral("and Act_meetellen = 1"),
        QStringLiteral("and Uren_fk_gebruiker = %1").arg(user),
    };
}

// Nog_gekoppeld is 1 only when all three exists tests find a row: the customer in
// gebruikers_klanten for this user, the pair in klanten_projecten with an active project, and the
// pair in projecten_activiteiten. One missing link gives 0. Unlike weekList, there is no join with
// the named tables, so an entry is listed even when its customer, project or activity row is gone.
QStringList entriesWithLinks(int user, const QString &fromDay, const QString &toDay)
{
    return {
        QStringLiteral("select Uren_datum, Uren_datum_mysql, Uren_tijd_van, Uren_tijd_tot, Uren_fk_klant,"),
        QStringLiteral("       Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen,"),
        QStringLiteral("       case when exists (select 1 from gebruikers_klanten"),
        QStringLiteral("                         where GebrKlnt_fk_gebruiker = Uren_fk_gebruiker"),
        QStringLiteral("                         and   GebrKlnt_fk_klant     = Uren_fk_klant)"),
        QStringLiteral("             and exists (select 1 from klanten_projecten, projecten"),
        QStringLiteral("                         where KlntProj_fk_klant   = Uren_fk_klant"),
        QStringLiteral("                         and   KlntProj_fk_project = Uren_fk_project"),
        QStringLiteral("                         and   Proj_seqnr          = Uren_fk_project"),
        QStringLiteral("                         and   Proj_actief         = 1)"),
        QStringLiteral("             and exists (select 1 from projecten_activiteiten"),
        QStringLiteral("                         where ProjAct_fk_project    = Uren_fk_project"),
        QStringLiteral("                         and   ProjAct_fk_activiteit = Uren_fk_activiteit)"),
        QStringLiteral("            then 1 else 0 end as Nog_gekoppeld"),
        QStringLiteral("from urenregistratie"),
        QStringLiteral("where Uren_fk_gebruiker = %1").arg(user),
        QStringLiteral("and   Uren_datum_mysql >= ") + QuotedText(fromDay),
        QStringLiteral("and   Uren_datum_mysql <= ") + QuotedText(toDay),
        QStringLiteral("order by Uren_datum_mysql, Uren_tijd_van"),
    };
}

// One entry is a one-row insertEntries, so both write the same columns in the same order.
QStringList insertEntry(const HourEntry &entry)
{
    return insertEntries({entry});
}

// Matches every column that insertEntries writes except Uren_datum_mysql, which follows from the
// day.
QStringList storedCopy(const HourEntry &entry, const QList<int> &known)
{
    QStringList lines{
        QStringLiteral("select Uren_seqnr from urenregistratie"),
        QStringLiteral("where Uren_fk_gebruiker = %1").arg(entry.user),
        QStringLiteral("and   Uren_datum = ") + QuotedText(entry.date),
        QStringLiteral("and   Uren_tijd_van = ") + QuotedText(entry.timeFrom),
        QStringLiteral("and   Uren_tijd_tot = ") + QuotedText(entry.timeTo),
        QStringLiteral("and   Uren_fk_klant = %1").arg(entry.customer),
        QStringLiteral("and   Uren_fk_project = %1").arg(entry.project),
        QStringLiteral("and   Uren_fk_activiteit = %1").arg(entry.activity),
        QStringLiteral("and   Uren_opmerkingen = ") + QuotedText(entry.remarks),
    };
    // An empty list adds no line and excludes nothing.
    if (!known.isEmpty()) {
        QStringList keys;
        for (int key : known)
            keys << QString::number(key);
        // With known keys 4 and 9, this line reads "and   Uren_seqnr not in (4, 9)".
        lines << QStringLiteral("and   Uren_seqnr not in (%1)").arg(keys.join(QStringLiteral(", ")));
    }
    lines << QStringLiteral("order by Uren_seqnr");
    return lines;
}

// With an empty list no values clause is written, only the closing bracket, so the list must hold
// at least one entry.
QStringList insertEntries(const QList<HourEntry> &entries)
{
    QStringList lines{
        QStringLiteral("insert into urenregistratie"),
        QStringLiteral("(Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot, Uren_fk_klant, "),
        QStringLiteral(" Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen, Uren_datum_mysql)"),
    };
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const HourEntry &entry = entries[i];
        // The first row opens with "values (" and each later row with "), (". The single ")" after
        // the loop closes the last row, so three entries give "values (…), (…), (…)". Each value
        // but the last carries its comma, and the order matches the column list, ending with
        // Uren_datum_mysql.
        lines << (i == 0 ? QStringLiteral("values (") : QStringLiteral("), ("))
              << QString::number(entry.user) + QLatin1Char(',') << QuotedText(entry.date) + QLatin1Char(',')
              << QuotedText(entry.timeFrom) + QLatin1Char(',') << QuotedText(entry.timeTo) + QLatin1Char(',')
              << QString::number(entry.customer) + QLatin1Char(',') << QString::number(entry.project) + QLatin1Char(',')
              << QString::number(entry.activity) + QLatin1Char(',') << QuotedText(entry.remarks) + QLatin1Char(',')
              << QuotedText(DateTexts::SortableDate(entry.date));
    }
    lines << QStringLiteral(")");
    return lines;
}

// Rewrites every column, including Uren_datum_mysql from the new day, so a changed day keeps both
// date columns in step. Only the row whose Uren_seqnr is key changes.
QStringList updateEntry(const HourEntry &entry, int key)
{
    return {
        QStringLiteral("update urenregistratie"),
        QStringLiteral("set Uren_fk_gebruiker  =  %1,").arg(entry.user),
        QStringLiteral("    Uren_datum         = ") + QuotedText(entry.date) + QLatin1Char(','),
        QStringLiteral("    Uren_tijd_van      = ") + QuotedText(entry.timeFrom) + QLatin1Char(','),
        QStringLiteral("    Uren_tijd_tot      = ") + QuotedText(entry.timeTo) + QLatin1Char(','),
        QStringLiteral("    Uren_fk_klant      =  %1,").arg(entry.customer),
        QStringLiteral("    Uren_fk_project    =  %1,").arg(entry.project),
        QStringLiteral("    Uren_fk_activiteit =  %1,").arg(entry.activity),
        QStringLiteral("    Uren_opmerkingen   = ") + QuotedText(entry.remarks) + QLatin1Char(','),
        QStringLiteral("    Uren_datum_mysql   = ") + QuotedText(DateTexts::SortableDate(entry.date)),
        QStringLiteral("where Uren_seqnr = %1").arg(key),
    };
}

// Removes at most the one row whose Uren_seqnr is key; a key matching no row changes nothing.
QStringList deleteEntry(int key)
{
    return {QStringLiteral("delete from urenregistratie"), QStringLiteral("where Uren_seqnr = %1").arg(key)};
}

} // namespace HourStatements
