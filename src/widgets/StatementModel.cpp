/*
 * Shows a Statement's rows as a flat table whose columns come from a GridColumn list. Each column
 * is bound by field name to a statement column position, looked up in reset(). Cell text is a
 * translated yes or no for flag columns, the column's formatter's result, or the plain value. An
 * optional row-note callback supplies tooltips, backgrounds and accessible descriptions. The
 * vertical header marks the statement's current record, and currentRowMoved repaints only the old
 * and new rows' headers.
 */
#include "StatementModel.h"

#include "Statement.h"

StatementModel::StatementModel(Statement &statement, QList<GridColumn> columns, Translator translate, QObject *parent)
    : QAbstractTableModel(parent), m_statement(statement), m_columns(std::move(columns)),
      m_translate(std::move(translate))
{
}

int StatementModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_statement.recordCount();
}

int StatementModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString StatementModel::text(int row, int column) const
{
    const GridColumn &c = m_columns[column];
    // m_fieldIndex is empty before the first reset, and a negative position gives a null value,
    // which a flag column shows as no.
    const int field = m_fieldIndex.value(column, -1);
    const QVariant value = field >= 0 ? m_statement.value(row, field) : QVariant();
    if (c.flag)
        return m_translate(value.toString() == QLatin1String("1") ? QStringLiteral("Ja") : QStringLiteral("Nee"));
    if (c.format)
        return c.format(value);
    return value.toString();
}

QVariant StatementModel::data(const QModelIndex &index, int role) const
{
    // Rows at or past the statement's record count give no data.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::ToolTipRole || role == Qt::BackgroundRole || role == Qt::AccessibleDescriptionRole) {
        // The callback is asked once per request for these three roles. Without it, background and
        // description are empty, and the tooltip is just the cell text.
        const RowNote note = m_rowNotes ? m_rowNotes(index.row()) : RowNote();
        if (role == Qt::BackgroundRole)
            return note.background.isValid() ? QVariant(note.background) : QVariant();
        if (role == Qt::AccessibleDescriptionRole)
            return note.tip.isEmpty() ? QVariant() : QVariant(note.tip);
        // The tip shows a cell's whole text, which a narrow column may cut off, and then the row's note.
        const QString cell = text(index.row(), index.column());
        return note.tip.isEmpty() ? cell : cell + QLatin1Char('\n') + note.tip;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[index.column()].alignment);
    return QVariant();
}

QVariant StatementModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section == m_statement.recNo() ? QStringLiteral("\u25B6") : QString();
        return QVariant();
    }
    if (section < 0 || section >= m_columns.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::FontRole && m_headerFonts.contains(section))
        return m_headerFonts.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[section].titleAlignment);
    return QVariant();
}

bool StatementModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    // Only horizontal display titles can be set; any other change is refused with false.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return false;
    m_columns[section].title = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

// Wraps the statement's reopening in a model reset, so views drop their indexes before the rows
// change. Field positions are looked up again afterwards, since the new result's columns may lie
// elsewhere.
void StatementModel::reset(const std::function<void()> &reopen)
{
    beginResetModel();
    try {
        reopen();
    } catch (...) {
        m_fieldIndex.clear();
        endResetModel();
        throw;
    }
    m_fieldIndex.clear();
    // m_fieldIndex keeps the same order as m_columns, one entry per column.
    for (const GridColumn &c : std::as_const(m_columns))
        m_fieldIndex.append(m_statement.columnIndex(c.field));
    endResetModel();
}

void StatementModel::currentRowMoved(int previous)
{
    // `previous` is the row that was current before; it is repainted only while it still lies
    // within the rows.
    if (previous >= 0 && previous < rowCount())
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (m_statement.recNo() < rowCount())
        emit headerDataChanged(Qt::Vertical, m_statement.recNo(), m_statement.recNo());
}

void StatementModel::setHeaderFont(int column, const QFont &font)
{
    // A font is stored under any column number, but headerData reads fonts only for columns in
    // range.
    m_headerFonts.insert(column, font);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void StatementModel::setColumnField(int column, const QString &field)
{
    // Only the name changes: the field's position is looked up at the next reset(), so cells show
    // the new field only after it.
    if (column >= 0 && column < m_columns.size())
        m_columns[column].field = field;
}
