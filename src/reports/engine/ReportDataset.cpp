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

} // namespace

void ReportDataset::Column::add(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && !value.isNull()) {
        const QString text = value.toString();
        const auto same = shared.constFind(text.constData());
        if (same != shared.constEnd() && distinct[*same].toString().size() == text.size()) {
            rows.push_back(*same);
            return;
        }
        const auto known = texts.constFind(text);
        if (known != texts.constEnd()) {
            rows.push_back(*known);
            return;
        }
        texts.insert(text, quint32(distinct.size()));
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
    if (holds(row, fieldIndex) && holds(other, fieldIndex) &&
        m_columns[fieldIndex].rows[row] == m_columns[fieldIndex].rows[other])
        return true;
    return value(row, fieldIndex) == value(other, fieldIndex);
}
