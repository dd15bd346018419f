/*
 * Builds the hours-per-user report: the SQL text that selects the entries of a period, the reading
 * of each row with a computed duration, and a layout grouped by user and day. statementLines
 * orders the rows by user, date and times, so the rows of one user and of one day come one after
 * another for the groups in definition. dataset feeds each row through Rows, which copies the
 * shown columns, normalises the times and appends Uren_duratie as a fraction of a day. Entries
 * that count but whose times cannot be counted are added to UncountedEntries. columnsRead lists
 * every column dataset reads.
 */
#include "UrenPerGebruikerReport.h"

#include "DateTexts.h"
#include "EntryTimes.h"
#include "SqlValues.h"
#include "Statement.h"

namespace UrenPerGebruikerReport {

using ReportFrame::boldFont;

QStringList statementLines(const QDate &from, const QDate &to, const std::optional<QString> &userKey)
{
    using DateTexts::DateToText;
    using DateTexts::SortableDate;
    // The period is compared on Uren_datum_mysql as sortable text, with >= and <=, so both the
    // first and the last day are included.
    QStringList lines{
        QStringLiteral("/* hoofdquery uren per gebruiker */"),
        QStringLiteral("select *"),
        QStringLiteral("from urenregistratie, gebruikers, klanten, projecten, activiteiten"),
        QStringLiteral("where Uren_fk_gebruiker   = Gebr_seqnr"),
        QStringLiteral("and   Uren_fk_klant       = Klnt_seqnr"),
        QStringLiteral("and   Uren_fk_project     = Proj_seqnr"),
        QStringLiteral("and   Uren_fk_activiteit  = Act_seqnr"),
        QStringLiteral("and   Uren_datum_mysql   >= ") + SqlValues::QuotedText(SortableDate(DateToText(from))),
        QStringLiteral("and   Uren_datum_mysql   <= ") + SqlValues::QuotedText(SortableDate(DateToText(to))),
    };
    // Without a key no user filter is added, so the entries of every user in the period are
    // listed.
    if (userKey)
        lines << QStringLiteral("and Uren_fk_gebruiker = ") + *userKey;
    lines << QStringLiteral("order by Gebr_naam, Uren_datum_mysql, Uren_tijd_van, Uren_tijd_tot");
    return lines;
}

namespace {

// The columns the report shows, of all that the statement selects.
const QStringList shown{QStringLiteral("Gebr_naam"),       QStringLiteral("Uren_datum"),
                        QStringLiteral("Uren_tijd_van"),   QStringLiteral("Uren_tijd_tot"),
                        QStringLiteral("Act_code"),        QStringLiteral("Act_omschrijving"),
                        QStringLiteral("Uren_opmerkingen")};

} // namespace

const QStringList &columnsRead()
{
    // Act_meetellen is read but not shown: it decides whether an entry's minutes count.
    static const QStringList columns = shown + QStringList{QStringLiteral("Act_meetellen")};
    return columns;
}

namespace {

// Reads each row of the report statement into the report's data as the statement hands it over.
class Rows : public StatementRowReader
{
public:
    // The dataset has the shown columns with Uren_duratie last; m_values is a single row buffer of
    // that width, reused for every row.
    explicit Rows(UncountedEntries &uncounted)
        : data(shown + QStringList{QStringLiteral("Uren_duratie")}), m_uncounted(uncounted), m_values(shown.size() + 1)
    {
    }

    // Column indexes are looked up once, when the statement knows its columns; row() then reads by
    // index.
    void columnsKnown(const Statement &query) override
    {
        for (const QString &field : shown)
            m_columns << query.columnIndex(field);
        const auto column = [&](const char *name) { return query.columnIndex(QLatin1String(name)); };
        m_counts = column("Act_meetellen");
        m_start = column("Uren_tijd_van");
        m_end = column("Uren_tijd_tot");
        m_user = column("Gebr_naam");
        m_date = column("Uren_datum");
    }

    void row(const StatementRow &row) override
    {
        // m_columns follows the order of shown, so value c lands in the dataset column of the same
        // name.
        for (int c = 0; c < m_columns.size(); ++c)
            m_values[c] = row.value(m_columns[c]);
        const QString from = row.value(m_start).toString();
        const QString to = row.value(m_end).toString();
        // Times stored by an earlier version ("7:00", "13:00:00") are shown as every other: HH:MM.
        m_values[FromShown] = EntryTimes::normalised(from);
        m_values[ToShown] = EntryTimes::normalised(to);
        // An entry counts only when Act_meetellen is 1; any other entry gets 0 and is not reported
        // as uncounted.
        int minutes = 0;
        if (row.value(m_counts).toInt() == 1) {
            if (const auto counted = EntryTimes::countedMinutes(from, to))
                minutes = *counted;
            else
                m_uncounted.add(row.value(m_user).toString(), row.value(m_date).toString(), from, to);
        }
        // Minutes become a fraction of a day: 90 minutes give 90 / 1440 = 0.0625, the value the
        // HoursMinutes format in definition displays.
        m_values.last() = QVariant(minutes / (24.0 * 60));
        data.addRow(m_values);
    }

    ReportDataset data;

private:
    // Worked out once from shown: Uren_tijd_van sits at index 2 and Uren_tijd_tot at index 3.
    static inline const int FromShown = int(shown.indexOf(QStringLiteral("Uren_tijd_van")));
    static inline const int ToShown = int(shown.indexOf(QStringLiteral("Uren_tijd_tot")));

    UncountedEntries &m_uncounted;
    QVector<int> m_columns;
    int m_counts = -1, m_start = -1, m_end = -1, m_user = -1, m_date = -1;
    QVector<QVariant> m_values;
};

} // namespace

std::optional<ReportDataset> dataset(Statement &query, UncountedEntries &uncounted)
{
    Rows rows(uncounted);
    // A result of 0 from openEach means no rows, and the report then has nothing to show.
    if (query.openEach(rows) == 0)
        return std::nullopt;
    return std::move(rows.data);
}

ReportDefinition definition(const ReportFrame::Translator &translate, const QDate &from, const QDate &to)
{
    using ReportFrame::Gray;
    using ReportFrame::text;
    ReportDefinition report = ReportFrame::definition(translate, from, to, {77, 48});
    const double width = report.bandWidth();

    // Groups nest in the order they are added: user outside, day inside. Each day footer sums
    // Uren_duratie over that day's rows.
    ReportGroup user;
    user.field = QStringLiteral("Gebr_naam");
    user.header.height = 9;
    user.header.objects << ReportObject::line(0, 1, width);
    user.header.objects << text(0, 3, 101, translate(QStringLiteral("Gebruiker")) + QStringLiteral(": [Gebr_naam]"),
                                boldFont(), ReportFrame::Blue);

    ReportGroup day;
    day.field = QStringLiteral("Uren_datum");
    day.header.height = 12;
    day.header.objects << ReportFrame::silverBand(width, 5);
    day.header.objects << text(0, 0, 43, QStringLiteral("[Uren_datum]"), boldFont());
    day.header.objects << text(0, 6, 8, translate(QStringLiteral("Van")), boldFont(), Gray);
    day.header.objects << text(13, 6, 8, translate(QStringLiteral("Tot")), boldFont(), Gray);
    day.header.objects << text(26, 6, 10, translate(QStringLiteral("Code")), boldFont(), Gray);
    day.header.objects << text(38, 6, 17, translate(QStringLiteral("Activiteit")), boldFont(), Gray);
    day.header.objects << text(89, 6, 25, translate(QStringLiteral("Opmerkingen")), boldFont(), Gray);
    day.header.objects << text(169, 6, 21, translate(QStringLiteral("Tijdsduur")), boldFont(), Gray, Qt::AlignRight);
    day.footer.height = 7;
    day.footer.objects << text(146, 1, 27, translate(QStringLiteral("Gewerkte uren")), boldFont(), Qt::black,
                               Qt::AlignRight);
    ReportObject total = text(175, 1, 15, QStringLiteral("[SUM(Uren_duratie)]"), boldFont(), Qt::black, Qt::AlignRight);
    total.format = DisplayFormat::Kind::HoursMinutes;
    day.footer.objects << total;
    report.groups << user << day;

    report.detail.height = 5;
    report.detail.objects << text(0, 0, 11, QStringLiteral("[Uren_tijd_van]"));
    report.detail.objects << text(13, 0, 11, QStringLiteral("[Uren_tijd_tot]"));
    report.detail.objects << text(26, 0, 10, QStringLiteral("[Act_code]"));
    // Description and remarks wrap and let the detail band grow, so long texts take more lines
    // instead of running past their width.
    for (auto [left, w, field] : {std::tuple{38.0, 49.0, "[Act_omschrijving]"}, {89.0, 84.0, "[Uren_opmerkingen]"}}) {
        ReportObject wrapped = text(left, 0, w, QLatin1String(field));
        wrapped.wordWrap = true;
        wrapped.stretches = true;
        report.detail.objects << wrapped;
    }
    // The duration uses the same HoursMinutes format as the day total, so entries and sums read
    // alike.
    ReportObject duration = text(175, 0, 15, QStringLiteral("[Uren_duratie]"), {}, Qt::black, Qt::AlignRight);
    duration.format = DisplayFormat::Kind::HoursMinutes;
    report.detail.objects << duration;
    return report;
}

} // namespace UrenPerGebruikerReport
