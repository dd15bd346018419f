/*
 * Exports hour entries. statementLines builds the select over urenregistratie with left joins, and
 * permittedUserKey narrows the user filter to what the current user may export. write runs the
 * statement and streams each row through EntryRows into an EntryFile under a temporary name.
 * EntryRows finds the columns by name once the statement knows them, then turns each row into an
 * ExportedEntry. Rows whose times cannot be counted also go to UncountedEntries. Only a completely
 * written file is committed to the target path.
 */
#include "EntryExport.h"

#include "DateTexts.h"
#include "EntryTimes.h"
#include "SqlValues.h"
#include "Statement.h"
#include "TemporaryTarget.h"

namespace EntryExport {

namespace {

// The columns of the statement, in the order it selects them.
const QStringList columns{QStringLiteral("Gebr_naam"),     QStringLiteral("Uren_datum"),
                          QStringLiteral("Uren_tijd_van"), QStringLiteral("Uren_tijd_tot"),
                          QStringLiteral("Klnt_naam_org"), QStringLiteral("Proj_naam"),
                          QStringLiteral("Act_code"),      QStringLiteral("Act_omschrijving"),
                          QStringLiteral("Act_meetellen"), QStringLiteral("Uren_opmerkingen")};
// Indexes both columns and m_columns, so it must stay in the same order as the columns list.
enum Column { User, Date, From, To, Customer, Project, Code, Activity, Counts, Remark };

// Hands every row of the statement to the file as an exported entry, as the statement reads it.
class EntryRows : public StatementRowReader
{
public:
    EntryRows(EntryFile &file, const ReportFrame::Translator &translate, UncountedEntries &uncounted)
        : m_file(file), m_uncounted(uncounted), m_yes(translate(QStringLiteral("Ja"))),
          m_no(translate(QStringLiteral("Nee")))
    {
        // Looked up once, not once per row.
        for (int day = 1; day <= 7; ++day)
            m_dayNames << translate(ReportFrame::dayName(QDate(2024, 1, day))); // 1 January 2024 is a Monday
    }

    // Looks each column's position up by name, so rows are read by name rather than by position.
    // The list is cleared first so that a second call does not append.
    void columnsKnown(const Statement &query) override
    {
        m_columns.clear();
        for (const QString &column : columns)
            m_columns << query.columnIndex(column);
    }

    void row(const StatementRow &row) override
    {
        const auto text = [&](Column column) { return row.value(m_columns[column]).toString(); };
        ExportedEntry entry;
        entry.user = text(User);
        entry.dateText = text(Date);
        entry.date = DateTexts::TextToDate(entry.dateText);
        // dayOfWeek counts Monday as 1 up to Sunday as 7, so a Wednesday reads m_dayNames[2]. A
        // date that cannot be read keeps the day name empty.
        if (entry.date.isValid())
            entry.dayName = m_dayNames[entry.date.dayOfWeek() - 1];
        const QString from = text(From);
        const QString to = text(To);
        entry.from = EntryTimes::normalised(from);
        entry.to = EntryTimes::normalised(to);
        // The stored texts, not the normalised ones, are counted and reported as uncounted, so the
        // list shows what the table holds.
        entry.minutes = EntryTimes::countedMinutes(from, to);
        if (!entry.minutes)
            m_uncounted.add(entry.user, entry.dateText, from, to);
        entry.customer = text(Customer);
        entry.project = text(Project);
        entry.code = text(Code);
        entry.activity = text(Activity);
        // Only 1 gives the yes text. Any other value, including the null of a missing activity
        // read as 0, gives the no text.
        entry.counted = row.value(m_columns[Counts]).toInt() == 1 ? m_yes : m_no;
        entry.remark = text(Remark);
        m_file.add(entry);
    }

private:
    EntryFile &m_file;
    UncountedEntries &m_uncounted;
    QString m_yes;
    QString m_no;
    QStringList m_dayNames; // Monday first
    QVector<int> m_columns;
};

} // namespace

QStringList statementLines(const QDate &from, const QDate &to, const std::optional<QString> &userKey)
{
    using DateTexts::DateToText;
    using DateTexts::SortableDate;
    // The period bounds go through DateToText and SortableDate and are compared with
    // Uren_datum_mysql, not with Uren_datum.
    QStringList lines{
        QStringLiteral("/* alle uren exporteren */"),
        QStringLiteral("select ") + columns.join(QStringLiteral(", ")),
        QStringLiteral("from urenregistratie"),
        QStringLiteral("left join gebruikers   on Gebr_seqnr = Uren_fk_gebruiker"),
        QStringLiteral("left join klanten      on Klnt_seqnr = Uren_fk_klant"),
        QStringLiteral("left join projecten    on Proj_seqnr = Uren_fk_project"),
        QStringLiteral("left join activiteiten on Act_seqnr  = Uren_fk_activiteit"),
        QStringLiteral("where Uren_datum_mysql >= ") + SqlValues::QuotedText(SortableDate(DateToText(from))),
        QStringLiteral("and   Uren_datum_mysql <= ") + SqlValues::QuotedText(SortableDate(DateToText(to))),
    };
    if (userKey)
        lines << QStringLiteral("and   Uren_fk_gebruiker = ") + QString::number(userKey->toInt());
    // Uren_seqnr comes last so that entries equal in every other sort column still have a fixed
    // order.
    lines << QStringLiteral("order by Gebr_naam, Uren_datum_mysql, Uren_tijd_van, Uren_tijd_tot, Uren_seqnr");
    return lines;
}

std::optional<QString> permittedUserKey(const CurrentUser &user, const std::optional<QString> &chosen)
{
    if (user.isMainUser || user.isManager)
        return chosen;
    // Everyone else gets their own key, whatever was chosen, including no choice at all.
    return QString::number(user.key);
}

QStringList titles(const ReportFrame::Translator &translate)
{
    QStringList titles;
    for (const char *title : {"Gebruiker", "Datum", "Dag", "Van", "Tot", "Tijdsduur", "Uren (decimaal)", "Klant",
                              "Project", "Code", "Activiteit", "Meetellen", "Opmerkingen"})
        titles << translate(QString::fromUtf8(title));
    return titles;
}

Result write(Statement &query, const QStringList &lines, EntryFile &file, const QString &path,
             const ReportFrame::Translator &translate, UncountedEntries &uncounted)
{
    TemporaryTarget target(path);
    // If no temporary path is given or the file cannot be opened, the function returns before the
    // statement runs.
    if (target.temporaryPath().isEmpty() || !file.open(target.temporaryPath(), titles(translate)))
        return {Outcome::Failed, 0};
    query.clear();
    for (const QString &line : lines)
        query.add(line);
    EntryRows rows(file, translate, uncounted);
    // The returned count is the number of entries read and handed to the file.
    const int entries = query.openEach(rows);
    query.close();
    // The file is closed whether or not rows came, before the count is judged.
    const bool written = file.close();
    // No entries is reported ahead of a write failure, and the target is not committed in that
    // case.
    if (entries == 0)
        return {Outcome::NoEntries, 0};
    // A failed file or a failed replacement of path gives Failed, but still reports how many
    // entries were read.
    if (!written || !target.commit())
        return {Outcome::Failed, entries};
    return {Outcome::Written, entries};
}

} // namespace EntryExport
