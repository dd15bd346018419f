#include "ReportDataset.h"

ReportDataset::ReportDataset(const QStringList &fields) : m_fields(fields), m_columns(fields.size())
{
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields[i].toLower(), i);
}

namespace {

// Equal in type, value and nullness, so that either can stand for the other.
bool identical(const QVariant &one, const QVariant &other)
{
    return one.typeId() == other.typeId() && one.isNull() == other.isNull() && one == other;
}

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && !value.isNull();
}

} // namespace

void ReportDataset::Column::add(const QVariant &value)
{
    if (isText(value)) {
        const QString &text = *static_cast<const QString *>(value.constData());
        const auto same = shared.constFind(text.constData());
        if (same != shared.constEnd() &&
            static_cast<const QString *>(distinct[*same].constData())->size() == text.size()) {
            rows.push_back(*same);
            return;
        }
        // One lookup finds a known text or makes its place.
        const qsizetype known = texts.size();
        quint32 &index = texts[text];
        if (texts.size() == known) {
            rows.push_back(index);
            return;
        }
        index = quint32(distinct.size());
        // Only a text kept in `distinct` is known by its place: its characters stay where they are while it is.
        shared.insert(text.constData(), quint32(distinct.size()));
    } else if (!distinct.isEmpty() && identical(distinct.constLast(), value)) {
        rows.push_back(quint32(distinct.size() - 1));
        return;
    }
    rows.push_back(quint32(distinct.size()));
    distinct.push_back(value);
}

void ReportDataset::addRow(const QVector<QVariant> &values)
{
    for (int field = 0; field < m_columns.size(); ++field)
        m_columns[field].add(values.value(field));
    ++m_rowCount;
}

bool ReportDataset::holds(int row, int fieldIndex) const
{
    return row >= 0 && row < m_rowCount && fieldIndex >= 0 && fieldIndex < m_columns.size();
}

QVariant ReportDataset::value(int row, const QString &field) const
{
    return value(row, fieldIndex(field));
}

QVariant ReportDataset::value(int row, int fieldIndex) const
{
    if (!holds(row, fieldIndex))
        return QVariant();
    const Column &column = m_columns[fieldIndex];
    return column.distinct[column.rows[row]];
}

bool ReportDataset::sameValue(int row, int other, int fieldIndex) const
{
    if (!holds(row, fieldIndex) || !holds(other, fieldIndex))
        return value(row, fieldIndex) == value(other, fieldIndex);
    const Column &column = m_columns[fieldIndex];
    const quint32 one = column.rows[row];
    const quint32 two = column.rows[other];
    if (one == two)
        return true;
    // Every text is kept once, so two texts in different places differ.
    const QVariant &first = column.distinct[one];
    const QVariant &second = column.distinct[two];
    if (isText(first) && isText(second))
        return false;
    return first == second;
}
