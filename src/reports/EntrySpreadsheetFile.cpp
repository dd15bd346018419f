/*
 * Writes the export as a spreadsheet with typed cells. open pairs each title with the kind and
 * width from columnKinds and creates a SpreadsheetTable with the rows-per-sheet limit. add hands
 * each entry's thirteen values to the table as one row, and close finishes the table.
 */
#include "EntrySpreadsheetFile.h"

namespace {

using Kind = SpreadsheetTable::Kind;

// The kind and width (in characters) of each column, in the order of the titles.
const std::pair<Kind, double> columnKinds[] = {
    {Kind::Text, 20},    {Kind::Date, 11},   {Kind::Text, 11}, {Kind::Text, 7},  {Kind::Text, 7},
    {Kind::Duration, 9}, {Kind::Decimal, 9}, {Kind::Text, 24}, {Kind::Text, 24}, {Kind::Text, 6},
    {Kind::Text, 24},    {Kind::Text, 9},    {Kind::Text, 50},
};

} // namespace

EntrySpreadsheetFile::EntrySpreadsheetFile(int rowsPerSheet) : m_rowsPerSheet(rowsPerSheet) {}

bool EntrySpreadsheetFile::open(const QString &path, const QStringList &titles)
{
    QVector<SpreadsheetTable::Column> columns;
    // The columns stop at the shorter of the titles and columnKinds, so an extra title gets no
    // column.
    for (qsizetype c = 0; c < titles.size() && c < qsizetype(std::size(columnKinds)); ++c)
        columns << SpreadsheetTable::Column{titles[c], columnKinds[c].first, columnKinds[c].second};
    m_table = std::make_unique<SpreadsheetTable>(columns, m_rowsPerSheet);
    return m_table->open(path);
}

void EntrySpreadsheetFile::add(const ExportedEntry &entry)
{
    const auto hours = entry.hours();
    // A date that cannot be read goes in as its stored text. An uncounted length leaves both
    // length cells as null QVariants.
    m_values = {entry.user,
                entry.date.isValid() ? QVariant(entry.date) : QVariant(entry.dateText),
                entry.dayName,
                entry.from,
                entry.to,
                entry.minutes ? QVariant(*entry.minutes) : QVariant(),
                hours ? QVariant(*hours) : QVariant(),
                entry.customer,
                entry.project,
                entry.code,
                entry.activity,
                entry.counted,
                entry.remark};
    m_table->addRow(m_values);
}

bool EntrySpreadsheetFile::close()
{
    // Without an earlier open there is no table, and close returns false.
    return m_table && m_table->close();
}
