/*
 * Each member switches on the kind to give a table name, a column, a title or a caption. Users has
 * no return of its own: it breaks out to the return after the switch, so that return also serves
 * any value outside the first three cases. statement() builds the search as a list of lines. The
 * filter is upper-cased by comparableFilter() and quoted with a wildcard on both sides, so it
 * matches anywhere in the name.
 */
#include "SearchKind.h"

#include "SqlValues.h"

using SqlValues::QuotedText;

QString SearchKind::name() const
{
    switch (m_kind) {
    case Customers:
        return QStringLiteral("klanten");
    case Projects:
        return QStringLiteral("projecten");
    case Activities:
        return QStringLiteral("activiteiten");
    case Users:
        break;
    }
    return QStringLiteral("gebruikers");
}

QString SearchKind::nameField() const
{
    switch (m_kind) {
    case Customers:
        return QStringLiteral("Klnt_naam_org");
    case Projects:
        return QStringLiteral("Proj_naam");
    case Activities:
        return QStringLiteral("Act_omschrijving");
    case Users:
        break;
    }
    return QStringLiteral("Gebr_naam");
}

QString SearchKind::keyField() const
{
    switch (m_kind) {
    case Customers:
        return QStringLiteral("Klnt_seqnr");
    case Projects:
        return QStringLiteral("Proj_seqnr");
    case Activities:
        return QStringLiteral("Act_seqnr");
    case Users:
        break;
    }
    return QStringLiteral("Gebr_seqnr");
}

QString SearchKind::title() const
{
    switch (m_kind) {
    case Customers:
        return QStringLiteral("Klant");
    case Projects:
        return QStringLiteral("Project");
    case Activities:
        return QStringLiteral("Activiteit");
    case Users:
        break;
    }
    return QStringLiteral("Naam");
}

QString SearchKind::caption() const
{
    switch (m_kind) {
    case Customers:
        return QStringLiteral("Klant zoeken");
    case Projects:
        return QStringLiteral("Project zoeken");
    case Activities:
        return QStringLiteral("Activiteit zoeken");
    case Users:
        break;
    }
    return QStringLiteral("Gebruiker zoeken");
}

QString SearchKind::comparableFilter(const QString &filter)
{
    QString upper = filter;
    // Only ASCII a to z are shifted, so "café" becomes "CAFé"; every other character is kept as
    // typed.
    for (QChar &c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

QStringList SearchKind::statement(const QString &filter, const Scope &scope) const
{
    // A filter of "ab" becomes a quoted '%AB%' that the like tests compare against the upper-cased
    // name.
    const QString pattern = QuotedText(QLatin1Char('%') + comparableFilter(filter) + QLatin1Char('%'));
    // Spaces that join the parts of a subquery within a single line of the statement.
    const QString blanks(22, QLatin1Char(' '));
    switch (m_kind) {
    case Customers:
        // Customers are always joined through the link table to scope.user; the user key goes into
        // the statement as it is.
        return {
            QStringLiteral("select *"),
            QStringLiteral("from klanten, gebruikers_klanten"),
            QStringLiteral("where GebrKlnt_fk_klant = Klnt_seqnr"),
            QStringLiteral("and GebrKlnt_fk_gebruiker = %1").arg(scope.user),
            QStringLiteral("and upper(Klnt_naam_org) like ") + pattern,
            QStringLiteral("order by Klnt_naam_org"),
        };
    case Projects: {
        QStringList lines{QStringLiteral("select *"), QStringLiteral("from projecten")};
        // When a customer is given, the subquery opens the where clause, so the name test follows
        // with "and"; otherwise the name test opens it with "where". Either way there is exactly
        // one where.
        if (scope.customer > 0)
            lines << QStringLiteral("where Proj_seqnr in (select KlntProj_fk_project") + blanks +
                         QStringLiteral("from klanten_projecten") + blanks +
                         QStringLiteral("where KlntProj_fk_klant = %1)").arg(scope.customer);
        lines << (scope.customer > 0 ? QStringLiteral("and") : QStringLiteral("where")) +
                     QStringLiteral(" upper(Proj_naam) like ") + pattern;
        // Only projects marked active are listed, with or without a customer.
        lines << QStringLiteral("and Proj_actief = 1") << QStringLiteral("order by Proj_naam");
        return lines;
    }
    case Activities: {
        QStringList lines{QStringLiteral("select *"), QStringLiteral("from activiteiten")};
        // Built like the projects, by project instead of customer, but with no test on an active
        // flag.
        if (scope.project > 0)
            lines << QStringLiteral("where Act_seqnr in (select ProjAct_fk_activiteit") + blanks +
                         QStringLiteral("from projecten_activiteiten") + blanks +
                         QStringLiteral("where ProjAct_fk_project = %1)").arg(scope.project);
        lines << (scope.project > 0 ? QStringLiteral("and") : QStringLiteral("where")) +
                     QStringLiteral(" upper(Act_omschrijving) like ") + pattern;
        lines << QStringLiteral("order by Act_omschrijving");
        return lines;
    }
    case Users:
        break;
    }
    // Users take neither the filter nor the scope: every row of the table, ordered by name.
    return {QStringLiteral("select *"), QStringLiteral("from gebruikers"), QStringLiteral("order by Gebr_naam")};
}
