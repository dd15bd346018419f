/*
 * Builds the revenue report per customer and project in three steps. statementLines() gives the
 * query of the period's counted entries. dataset() reads its rows through a GroupedDurations
 * subclass that also keeps one pair of rates per line. definition() lays out the page with nested
 * groups for the whole report, the customer and the project. The dataset's columns are
 * WholeReport, the shown fields and the five figures, and the groups and figure columns refer to
 * them by name. Amounts are rounded per line in cents, and the group footers only add up those
 * rounded lines.
 */
#include "OmzetPerKlantProjectReport.h"

#include "DateTexts.h"
#include "GroupedDurations.h"
#include "SqlValues.h"
#include "Statement.h"

#include <cmath>

namespace OmzetPerKlantProjectReport {

using ReportFrame::boldFont;
using SqlValues::QuotedText;

const QString RatesNote = QStringLiteral("De bedragen zijn berekend met de huidige tarieven van de activiteiten.");

QStringList customerLines()
{
    return {
        QStringLiteral("select Klnt_naam_org, Klnt_seqnr"),
        QStringLiteral("from klanten"),
        QStringLiteral("order by Klnt_naam_org"),
    };
}

QStringList statementLines(const QDate &from, const QDate &to, const std::optional<QString> &customerKey)
{
    using DateTexts::DateToText;
    using DateTexts::SortableDate;
    // Seven spaces, the width of "select ", so the following fields stand under the first one.
    const QString indent(7, QLatin1Char(' '));
    // The entries one by one: dataset() counts each entry's times as the day totals do, and rounds each line once.
    QStringList lines{
        QStringLiteral("select Klnt_naam_org,"),
        indent + QStringLiteral("Proj_naam,"),
        indent + QStringLiteral("Act_code,"),
        indent + QStringLiteral("Act_omschrijving,"),
        indent + QStringLiteral("Act_seqnr,"),
        indent + QStringLiteral("Act_tarief_verk,"),
        indent + QStringLiteral("Act_tarief_ink,"),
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
    // Without a key the statement covers every customer.
    if (customerKey)
        lines << QStringLiteral("and Klnt_seqnr = ") + *customerKey;
    // Nine spaces, the width of "order by ". The sort follows lineFields exactly, so the rows of
    // one report line arrive together and in the order the report shows them.
    const QString orderIndent(9, QLatin1Char(' '));
    // Two activities may share code and description but not their rates: the key keeps them apart.
    lines << QStringLiteral("order by Klnt_naam_org,") << orderIndent + QStringLiteral("Proj_naam,")
          << orderIndent + QStringLiteral("Act_code,") << orderIndent + QStringLiteral("Act_omschrijving,")
          << orderIndent + QStringLiteral("Act_seqnr,") << orderIndent + QStringLiteral("Gebr_naam");
    return lines;
}

namespace {

// The fields a line of the report is made of, in their order, and the ones it shows.
const QStringList lineFields{QStringLiteral("Klnt_naam_org"), QStringLiteral("Proj_naam"),
                             QStringLiteral("Act_code"),      QStringLiteral("Act_omschrijving"),
                             QStringLiteral("Act_seqnr"),     QStringLiteral("Gebr_naam")};
const QStringList shownFields{QStringLiteral("Klnt_naam_org"), QStringLiteral("Proj_naam"), QStringLiteral("Act_code"),
                              QStringLiteral("Act_omschrijving"), QStringLiteral("Gebr_naam")};
// The field of the outer group that holds the whole report, whose footer is the grand total.
const QString WholeReport = QStringLiteral("Rapport");

} // namespace

const QStringList &columnsRead()
{
    // Built once, on the first call: lineFields come first, followed by the two rates and the
    // entry's date and times.
    static const QStringList columns =
        lineFields + QStringList{QStringLiteral("Act_tarief_verk"), QStringLiteral("Act_tarief_ink"),
                                 QStringLiteral("Uren_datum"), QStringLiteral("Uren_tijd_van"),
                                 QStringLiteral("Uren_tijd_tot")};
    return columns;
}

qint64 cents(qint64 minutes, double rate)
{
    // Worked number: 90 minutes at 45.50 give 90 × 45.50 × 100 / 60 = 6825 cents. 7 minutes at 10
    // give 116.67, which rounds to 117 cents.
    return std::llround(double(minutes) * rate * 100.0 / 60.0);
}

namespace {

// The rates of one report line, taken from the first row of that line.
struct Rates
{
    double sales = 0;
    double purchase = 0;
};

// Sums each row of the report statement into its line as the statement hands it over, and keeps each line's
// rates.
class Rows : public GroupedDurations
{
public:
    // The line key is lineFields, so Act_seqnr keeps apart activities that differ only in their
    // rates.
    explicit Rows(UncountedEntries &uncounted) : GroupedDurations(lineFields, uncounted) {}

    void columnsKnown(const Statement &query) override
    {
        GroupedDurations::columnsKnown(query);
        m_sales = query.columnIndex(QStringLiteral("Act_tarief_verk"));
        m_purchase = query.columnIndex(QStringLiteral("Act_tarief_ink"));
    }

    void row(const StatementRow &row) override
    {
        GroupedDurations::row(row);
        // When the base call has added a group, groups() is one longer than rates, so this row's
        // rates are appended and line up by index with the groups. Every row of a line shares its
        // Act_seqnr and so its rates, which makes the first row's rates enough.
        if (rates.size() < sums().groups().size())
            rates << Rates{row.value(m_sales).toDouble(), row.value(m_purchase).toDouble()};
    }

    QVector<Rates> rates; // per line of sums()

private:
    int m_sales = -1, m_purchase = -1;
};

} // namespace

std::optional<ReportDataset> dataset(Statement &query, UncountedEntries &uncounted)
{
    Rows rows(uncounted);
    // No rows at all: the caller gets nothing rather than an empty dataset.
    if (query.openEach(rows) == 0)
        return std::nullopt;
    // Column order is WholeReport, the shown fields, then the five figures. Each row's values
    // below are appended in that same order.
    ReportDataset data(QStringList{WholeReport} + shownFields +
                       QStringList{QStringLiteral("Calc_duratie"), QStringLiteral("Uren_decimaal"),
                                   QStringLiteral("Omzet"), QStringLiteral("Kosten"), QStringLiteral("Marge")});
    // Act_seqnr is part of the key but is not shown. Its place in lineFields (4) is skipped when
    // the key values are copied.
    const int keyColumn = int(lineFields.indexOf(QStringLiteral("Act_seqnr")));
    const QVector<DurationSums::Group> &groups = rows.sums().groups();
    for (int i = 0; i < groups.size(); ++i) {
        const DurationSums::Group &group = groups[i];
        // Every row holds this same value, so the outermost group never breaks and has one footer,
        // the grand total.
        QVector<QVariant> values{QStringLiteral("alle")};
        for (int k = 0; k < group.keys.size(); ++k)
            if (k != keyColumn)
                values << group.keys[k];
        // Whole minutes, truncated: 5430 seconds give 90 minutes. Both amounts are rounded from
        // these minutes once per line.
        const qint64 minutes = group.seconds / 60;
        const qint64 amount = cents(minutes, rows.rates[i].sales);
        const qint64 cost = cents(minutes, rows.rates[i].purchase);
        // Calc_duratie stays exact as a fraction of a day (5400 s gives 0.0625). Uren_decimaal is
        // the whole minutes in hours (90 gives 1.5). The money figures are the cents turned back
        // into euros. The margin comes from the rounded cents, so it equals amount minus cost on
        // paper.
        values << QVariant(double(group.seconds) / (24.0 * 60 * 60)) << QVariant(double(minutes) / 60.0)
               << QVariant(double(amount) / 100.0) << QVariant(double(cost) / 100.0)
               << QVariant(double(amount - cost) / 100.0);
        data.addRow(values);
    }
    return data;
}

namespace {

// Where the figures of a line and of the totals stand: hours, decimal hours, amount, cost, margin.
struct Column
{
    double left;
    double width;
    const char *field;
    DisplayFormat::Kind format;
};
// Each column starts where the one before ends: 78 + 17 = 95, 95 + 17 = 112, 112 + 26 = 138, 138 +
// 26 = 164, and the last ends at 190.
const Column figureColumns[] = {
    {78, 17, "Calc_duratie", DisplayFormat::Kind::HoursMinutes},
    {95, 17, "Uren_decimaal", DisplayFormat::Kind::Decimal},
    {112, 26, "Omzet", DisplayFormat::Kind::Money},
    {138, 26, "Kosten", DisplayFormat::Kind::Money},
    {164, 26, "Marge", DisplayFormat::Kind::Money},
};

// The five figures of a line (`sum` false) or of a total over its group's lines.
QVector<ReportObject> figures(bool sum, double top, const ReportFont &font)
{
    QVector<ReportObject> objects;
    for (const Column &column : figureColumns) {
        const QString field = QString::fromLatin1(column.field);
        // A total gets a sum expression such as [SUM(Omzet)], while a line gets the plain field
        // [Omzet]. Both are right-aligned in the column's place.
        ReportObject figure =
            ReportFrame::text(column.left, top, column.width,
                              sum ? QStringLiteral("[SUM(%1)]").arg(field) : QStringLiteral("[%1]").arg(field), font,
                              Qt::black, Qt::AlignRight);
        figure.format = column.format;
        objects << figure;
    }
    return objects;
}

} // namespace

ReportDefinition definition(const ReportFrame::Translator &translate, const QDate &from, const QDate &to)
{
    using ReportFrame::Gray;
    using ReportFrame::text;
    // The shared frame, with both footer texts 56 wide.
    ReportDefinition report = ReportFrame::definition(translate, from, to, {56, 56});
    const double width = report.bandWidth();

    // A band before the body with the note on current rates, wrapped to the full band width.
    ReportBand note;
    note.height = 8;
    ReportObject noteText = text(0, 0, width, translate(RatesNote));
    noteText.wordWrap = true;
    note.objects << noteText;
    report.openingBands << note;

    // The whole report as one group: its footer is the grand total.
    ReportGroup whole;
    // Grouped on the constant "alle" column, so this group's footer closes the report.
    whole.field = WholeReport;
    whole.footer.height = 7;
    whole.footer.objects << ReportFrame::silverBand(width, 5);
    whole.footer.objects << text(0, 0, 77, translate(QStringLiteral("Totaal")), boldFont());
    whole.footer.objects << figures(true, 0, boldFont());

    ReportGroup customer;
    customer.field = QStringLiteral("Klnt_naam_org");
    customer.header.height = 6;
    customer.header.objects << ReportFrame::silverBand(width, 5);
    customer.header.objects << text(0, 0, 95, QStringLiteral("[Klnt_naam_org]"), boldFont(), ReportFrame::Blue);
    customer.footer.height = 8;
    customer.footer.objects << text(0, 0, 77, translate(QStringLiteral("Totaal klant")), boldFont(), ReportFrame::Blue);
    customer.footer.objects << figures(true, 0, boldFont());

    ReportGroup project;
    project.field = QStringLiteral("Proj_naam");
    project.header.height = 12;
    project.header.objects << text(5, 0, 73, QStringLiteral("[Proj_naam]"), boldFont(), ReportFrame::Green);
    project.header.objects << text(5, 6, 12, translate(QStringLiteral("Code")), boldFont(), Gray);
    project.header.objects << text(17, 6, 32, translate(QStringLiteral("Activiteit")), boldFont(), Gray);
    project.header.objects << text(50, 6, 27, translate(QStringLiteral("Gebruiker")), boldFont(), Gray);
    // One caption per figure column, in figureColumns' order, so each caption stands right-aligned
    // above its figures.
    const char *const captions[] = {"Tijdsduur", "Uren", "Omzet", "Kosten", "Marge"};
    for (int i = 0; i < 5; ++i)
        project.header.objects << text(figureColumns[i].left, 6, figureColumns[i].width,
                                       translate(QString::fromLatin1(captions[i])), boldFont(), Gray, Qt::AlignRight);
    project.footer.height = 7;
    // A rule from the first figure column (78) to the right edge of the band, just above the
    // project totals that stand at 1.
    project.footer.objects << ReportObject::line(figureColumns[0].left, 0.5, width - figureColumns[0].left);
    project.footer.objects << text(5, 1, 72, translate(QStringLiteral("Totaal project")), boldFont(),
                                   ReportFrame::Green);
    project.footer.objects << figures(true, 1, boldFont());
    // Added outermost first: the whole report, then customer, then project.
    report.groups << whole << customer << project;

    report.detail.height = 5;
    ReportObject code = text(5, 0, 12, QStringLiteral("[Act_code]"));
    // Consecutive lines of the same activity for other users show the code and description only
    // once.
    code.suppressRepeated = true;
    ReportObject description = text(17, 0, 32, QStringLiteral("[Act_omschrijving]"));
    description.suppressRepeated = true;
    // The user text ends at 77, just left of the first figure column at 78.
    report.detail.objects << code << description << text(50, 0, 27, QStringLiteral("[Gebr_naam]"))
                          << figures(false, 0, {});
    return report;
}

} // namespace OmzetPerKlantProjectReport
