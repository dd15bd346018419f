#include "ReportDataset.h"

ReportDataset::ReportDataset(const QStringList &fields) : m_fields(fields)
{
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields[i].toLower(), i);
}

void ReportDataset::addRow(QVector<QVariant> values)
{
    values.resize(m_fields.size());
    m_rows.push_back(std::move(values));
}

QVariant ReportDataset::value(int row, const QString &field) const
{
    return value(row, fieldIndex(field));
}

QVariant ReportDataset::value(int row, int fieldIndex) const
{
    if (row < 0 || row >= rowCount() || fieldIndex < 0 || fieldIndex >= m_fields.size())
        return QVariant();
    return m_rows[row][fieldIndex];
}
