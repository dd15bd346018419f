/*
 * Builds the hours-per-customer-and-project report. It holds the queries that fill the window's
 * customer and project choices, the report statement, the summing of durations per group and a
 * layout opened by a chart. statementLines selects only activities that count and orders the rows
 * by the five group fields. dataset passes those rows to GroupedDurations and turns each of its
 * groups into one dataset row. definition starts with a bar chart of Duratie_uren per Act_code,
 * then groups by customer and project, with activity, user and duration in each detail line.
 */
#include "UrenPerKlantProjectReport.h"

#include "DateTexts.h"
#include "GroupedDurations.h"
#include "SqlValues.h"
#include "Statement.h"

namespace UrenPerKlantProjectReport {

using ReportFrame::boldFont;
using SqlValues::QuotedText;

// Selects the distinct customers linked to the user through gebruikers_klanten, sorted by name;
// the window takes Klnt_naam_org as the text and Klnt_seqnr as the key.
QStringList customerLines(int userKey)
{
    return {
        QStringLiteral("select distinct(Klnt_naam_org), Klnt_seqnr"),
        QStringLiteral("from klanten, gebruikers_klanten, gebruikers"),
        QStringLiteral("where Klnt_seqnr = GebrKlnt_fk_klant"),
        QStringLiteral("and   GebrKlnt_fk_gebruiker = Gebr_seqnr"),
        QStringLiteral("and   Gebr_seqnr = ") + QString::number(userKey),
        QStringLiteral("order by Klnt_naam_org"),
    };
}

// Projects reached through customers linked to the user. A customerKey narrows them to that
// customer's projects. distinct keeps a project that is linked to two such customers from
// appearing twice.
QStringList projectLines(int userKey, const std::optional<QString> &customerKey)
{
    QStringList lines{
        QStringLiteral("select distinct(Proj_naam), Proj_seqnr"),
        QStringLiteral("from projecten, klanten_projecten, klanten, gebruikers_klanten, gebruikers"),
        QStringLiteral("where Proj_seqnr = KlntProj_fk_project"),
        QStringLiteral("and   KlntProj_fk_klant = Klnt_seqnr"),
        QStringLiteral("and   Klnt_seqnr = GebrKlnt_fk_klant"),
        QStringLiteral("and   GebrKlnt_fk_gebruiker = Gebr_seqnr"),
        QStringLiteral("and   Gebr_seqnr = ") + QString::number(userKey),
    };
    if (customerKey)
        lines << QStringLiteral("and Klnt_seqnr = ") + *customerKey;
    lines << QStringLiteral("order by Proj_naam");
    return lines;
}

QStringList statementLines(const QDate &from, const QDate &to, const std::optional<QString> &customerKey,
                           const std::optional<QString> &projectKey)
{
    using DateTexts::DateToText;
    using DateTexts::SortableDate;
    const QString indent(7, QLatin1Char(' '));
    // The database does not sum the durations (its strftime reads only HH:MM): dataset() counts each entry's times.
    QStringList lines{
        QStringLiteral("select Klnt_naam_org,"),
        indent + QStringLiteral("Proj_naam,"),
        indent + QStringLiteral("Act_code,"),
        indent + QStringLiteral("Act_omschrijving,"),
        indent + QStringLiteral("Gebr_naam,"),
        indent + QStringLiteral("Uren_datum,"),
        indent + QStringLiteral("Uren_tijd_van,"),
        indent + QStringLiteral("Uren_tijd_tot"),
        QStringLiteral("from urenregistratie, gebruikers, klanten, projecten, activiteiten"),
        QStringLiteral("where Uren_fk_gebruiker = Gebr_seqnr"),
        QStringLiteral("and   Uren_fk_klant = Klnt_seqnr"),
        QStringLiteral("and   Uren_fk_project = Proj_seqnr"),
        QStringLiteral("and   Uren_fk_activiteit = Act_seqnr"),
        QStringLiteral("and   Act_meetellen = 1"),
        QStringLiteral("and   Uren_datum_mysql >= ") + QuotedText(SortableDate(DateToText(from))),
        QStringLiteral("and   Uren_datum_mysql <= ") + QuotedText(SortableDate(DateToText(to))),
    };
    // Each key, when given, adds a filter; with neither key, every counting entry of the period is
    // selected.
    if (customerKey)
        lines << QStringLiteral("and Klnt_seqnr = ") + *customerKey;
    if (projectKey)
        lines << QStringLiteral("and Proj_seqnr = ") + *projectKey;
    const QString orderIndent(9, QLatin1Char(' '));
    // The order matches groupFields field by field, so rows of one group arrive one after another.
    lines << QStringLiteral("order by Klnt_naam_org,") << orderIndent + QStringLiteral("Proj_naam,")
          << orderIndent + QStringLiteral("Act_code,") << orderIndent + QStringLiteral("Act_omschrijving,")
          << orderIndent + QStringLiteral("Gebr_naam");
    return lines;
}

namespace {

// The fields the report groups by, in their order.
const QStringList groupFields{QStringLiteral("Klnt_naam_org"), QStringLiteral("Proj_naam"), QStringLiteral("Act_code"),
                              QStringLiteral("Act_omschrijving"), QStringLiteral("Gebr_naam")};

} // namespace

// The group fields plus the date and the two time texts of each entry.
const QStringList &columnsRead()
{
    static const QStringList columns =
        groupFields +
        QStringList{QStringLiteral("Uren_datum"), QStringLiteral("Uren_tijd_van"), QStringLiteral("Uren_tijd_tot")};
    return columns;
}

// With no rows at all the report has nothing. Otherwise each group becomes one row: its keys, then
// Duratie_tijd, Duratie_uren and Calc_duratie.
std::optional<ReportDataset> dataset(Statement &query, UncountedEntries &uncounted)
{
    // GroupedDurations reads the rows as openEach hands them over and adds entries it cannot count
    // to `uncounted`.
    GroupedDurations rows(groupFields, uncounted);
    if (query.openEach(rows) == 0)
        return std::nullopt;
    const DurationSums &sums = rows.sums();
    ReportDataset data(groupFields + QStringList{QStringLiteral("Duratie_tijd"), QStringLiteral("Duratie_uren"),
                                                 QStringLiteral("Calc_duratie")});
    for (const DurationSums::Group &group : sums.groups()) {
        QVector<QVariant> values;
        for (const QString &key : group.keys)
            values << key;
        // Seconds and whole hours are stored as text, and Calc_duratie as a fraction of a day:
        // 5400 seconds give "5400" and 5400 / 86400 = 0.0625.
        values << QString::number(group.seconds) << QString::number(group.wholeHours)
               << QVariant(group.seconds / (24.0 * 60 * 60));
        data.addRow(values);
    }
    return data;
}

ReportDefinition definition(const ReportFrame::Translator &translate, const QDate &from, const QDate &to)
{
    using ReportFrame::Gray;
    using ReportFrame::text;
    ReportDefinition report = ReportFrame::definition(translate, from, to, {56, 56});
    const double width = report.bandWidth();

    // The chart band opens the report once, before any group, with Act_code as the category and
    // Duratie_uren as the value of each row.
    ReportBand chart;
    chart.height = 92;
    chart.objects << ReportFrame::silverBand(width, 5);
    chart.objects << text(0, 0, 60, translate(QStringLiteral("Activiteiten")), boldFont());
    chart.objects << ReportObject::chart(QRectF(0, 6, width, 85), QStringLiteral("Act_code"),
                                         QStringLiteral("Duratie_uren"));
    report.openingBands << chart;

    // Customer groups hold project groups; the detail lines list the activity and user rows within
    // one project.
    ReportGroup customer;
    customer.field = QStringLiteral("Klnt_naam_org");
    customer.header.height = 6;
    customer.header.objects << ReportFrame::silverBand(width, 5);
    customer.header.objects << text(0, 0, 95, QStringLiteral("[Klnt_naam_org]"), boldFont(), ReportFrame::Blue);

    ReportGroup project;
    project.field = QStringLiteral("Proj_naam");
    project.header.height = 12;
    project.header.objects << text(10, 0, 60, QStringLiteral("[Proj_naam]"), boldFont(), ReportFrame::Green);
    project.header.objects << text(20, 6, 10, translate(QStringLiteral("Code")), boldFont(), Gray);
    project.header.objects << text(35, 6, 19, translate(QStringLiteral("Activiteit")), boldFont(), Gray);
    project.header.objects << text(107, 6, 19, translate(QStringLiteral("Gebruiker")), boldFont(), Gray);
    project.header.objects << text(172, 6, 18, translate(QStringLiteral("Tijdsduur")), boldFont(), Gray,
                                   Qt::AlignRight);
    // The project footer has no objects; its small height only leaves a gap after each project.
    project.footer.height = 1;
    report.groups << customer << project;

    report.detail.height = 5;
    ReportObject code = text(20, 0, 13, QStringLiteral("[Act_code]"));
    // suppressRepeated is set only on the two activity fields, which repeat across the user rows
    // of one activity; the user and duration are printed on every line.
    code.suppressRepeated = true;
    ReportObject description = text(35, 0, 70, QStringLiteral("[Act_omschrijving]"));
    description.suppressRepeated = true;
    // Only Calc_duratie, with HoursMinutes, is placed in the detail; Duratie_tijd and Duratie_uren
    // stay in the dataset, and the chart reads Duratie_uren.
    ReportObject duration = text(160, 0, 30, QStringLiteral("[Calc_duratie]"), {}, Qt::black, Qt::AlignRight);
    duration.format = DisplayFormat::Kind::HoursMinutes;
    report.detail.objects << code << description << text(107, 0, 51, QStringLiteral("[Gebr_naam]")) << duration;
    return report;
}

} // namespace UrenPerKlantProjectReport
