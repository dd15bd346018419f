/*
 * Shows one user's week of hour entries in a grid and keeps track of which of them share time.
 * open() builds the statement text from the current sort key and reads it together with any other
 * statements. Each model reset of the grid then runs findOverlaps(), whose row map overlapNote()
 * turns into a colour and a tip per row. sortOn() changes only the sort key and the title styles,
 * so the new order appears at the next open(). requery() and moveTo() keep a chosen entry current.
 */
#include "WeekList.h"

#include "DataGrid.h"
#include "EntryOverlaps.h"
#include "HourStatements.h"
#include "Shell.h"
#include "ShownWeek.h"
#include "TitleSort.h"

namespace {

// The sortable form of the date field. The stored sort key uses it, with Descending appended for
// the reverse order, while the title-click logic works with DateField.
const QString SortableDateField = QStringLiteral("Uren_datum_mysql");
const QString Descending = QStringLiteral(" DESC");
// The background of an entry that shares time with another of its day.
const QColor OverlapBackground{255, 214, 196};

// Title, field and width of each grid column. The grid receives the shell's Translate for its
// titles.
QList<GridColumn> gridColumns()
{
    return {
        {QStringLiteral("Datum"), WeekList::DateField, 70},
        {QStringLiteral("Tijd van"), QStringLiteral("Uren_tijd_van"), 70},
        {QStringLiteral("Tijd tot"), QStringLiteral("Uren_tijd_tot"), 70},
        {QStringLiteral("Klant"), QStringLiteral("Klnt_naam_org"), 150},
        {QStringLiteral("Project"), QStringLiteral("Proj_naam"), 150},
        {QStringLiteral("Activiteit"), QStringLiteral("Act_omschrijving"), 150},
        {QStringLiteral("Opmerkingen"), QStringLiteral("Uren_opmerkingen"), 250},
    };
}

} // namespace

// The sort key starts on the sortable date, ascending, which is why the date column's title starts
// bold.
WeekList::WeekList(Shell &shell, QWidget *parent)
    : m_shell(shell), m_entries(shell.connectionName()), m_sortKey(SortableDateField)
{
    shell.attachLog(m_entries);
    m_grid = new DataGrid(
        m_entries, gridColumns(), [this](const QString &text) { return m_shell.Translate(text); }, parent);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setTitleStyle(0, DataGrid::TitleStyle::Bold);
    // Every reading of the list finds the entries that overlap; their rows are coloured with a tip.
    QObject::connect(m_grid->statementModel(), &QAbstractItemModel::modelReset, m_grid, [this] { findOverlaps(); });
    // Each row asks overlapNote() for its colour and tip, so the notes rest on the m_overlaps of
    // the last model reset.
    m_grid->statementModel()->setRowNotes([this](int row) { return overlapNote(row); });
}

WeekList::~WeekList()
{
    delete m_grid;
}

void WeekList::open(int user, const ShownWeek &week, const QList<Statement *> &before, const QList<Statement *> &after)
{
    const QStringList lines = HourStatements::weekList(user, week.fromSortable(), week.toSortable(), m_sortKey);
    // Inside the grid's reload, the statement is emptied and refilled from `lines`, then read
    // together with `before` and `after` in that order.
    m_grid->reload([this, &lines, &before, &after] {
        m_entries.clear();
        for (const QString &line : lines)
            m_entries.add(line);
        Statement::openTogether(QList<Statement *>(before) << &m_entries << after);
    });
}

void WeekList::requery(int key)
{
    m_grid->requeryOnKey(
        [this] {
            m_entries.close();
            m_entries.open();
        },
        KeyField, key);
}

void WeekList::moveTo(int key)
{
    // Grid updates are held while the current row walks through the list, so the grid does not
    // follow each step.
    GridUpdatesSuspended held(m_grid);
    m_entries.first();
    // This is a linear walk from the first row. When no row has `key`, or the list is empty, eof
    // ends the walk and the last row is made current.
    while (!m_entries.eof() && m_entries.integer(KeyField) != key)
        m_entries.next();
    if (m_entries.eof())
        m_entries.last();
}

bool WeekList::sortOn(int column)
{
    const QList<GridColumn> &columns = m_grid->statementModel()->columns();
    if (!m_entries.isOpen() || column < 0 || column >= columns.size())
        return false;
    for (int c = 0; c < columns.size(); ++c)
        m_grid->setTitleStyle(c, DataGrid::TitleStyle::Normal);
    // The date column sorts on the sortable form of the day, so its order is the calendar's.
    QString sortKey = m_sortKey;
    // TitleSort is given the column's own field rather than the sortable one, so it can recognise
    // a second click on the date column; e.g. "Uren_datum_mysql DESC" becomes "Uren_datum DESC".
    if (sortKey.startsWith(SortableDateField))
        sortKey = DateField + sortKey.mid(SortableDateField.size());
    const QString field = columns[column].field;
    const TitleSort::Result sorted = TitleSort::afterClick(sortKey, field);
    m_grid->setTitleStyle(column, sorted.descending ? DataGrid::TitleStyle::BoldItalic : DataGrid::TitleStyle::Bold);
    // For the date column the order is kept on the sortable form, with " DESC" when descending.
    // Any other column keeps TitleSort's key as it is.
    m_sortKey = field == DateField ? SortableDateField + (sorted.descending ? Descending : QString()) : sorted.sortKey;
    return true;
}

void WeekList::findOverlaps()
{
    // Cleared first, so a list that is not open has no overlaps and no coloured rows.
    m_overlaps.clear();
    if (!m_entries.isOpen())
        return;
    const int date = m_entries.columnIndex(DateField);
    const int from = m_entries.columnIndex(QStringLiteral("Uren_tijd_van"));
    const int to = m_entries.columnIndex(QStringLiteral("Uren_tijd_tot"));
    QList<EntryOverlaps::Entry> entries;
    for (int row = 0; row < m_entries.recordCount(); ++row)
        entries << EntryOverlaps::Entry{row, m_entries.value(row, date).toString(),
                                        m_entries.value(row, from).toString(), m_entries.value(row, to).toString()};
    // EntryOverlaps gets each row's date and times as text and returns, for each overlapping row,
    // the rows it overlaps.
    m_overlaps = EntryOverlaps::find(entries);
}

StatementModel::RowNote WeekList::overlapNote(int row) const
{
    // A row without overlaps gets an empty note: no colour and no tip.
    const QList<int> others = m_overlaps.value(row);
    if (others.isEmpty())
        return {};
    const auto field = [this](int r, const char *name) {
        return m_entries.value(r, m_entries.columnIndex(QString::fromLatin1(name))).toString();
    };
    QStringList tip{m_shell.Translate(QStringLiteral("Overlapt met:"))};
    // One tip line per overlapping entry: its from–to times, two spaces, then customer / project /
    // activity.
    for (int other : others)
        tip << field(other, "Uren_tijd_van") + QStringLiteral("\u2013") + field(other, "Uren_tijd_tot") +
                   QStringLiteral("  ") + field(other, "Klnt_naam_org") + QStringLiteral(" / ") +
                   field(other, "Proj_naam") + QStringLiteral(" / ") + field(other, "Act_omschrijving");
    return {OverlapBackground, tip.join(QLatin1Char('\n'))};
}
