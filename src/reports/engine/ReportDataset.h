#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The rows a report is prepared from: named fields, rows of values. The report owns a copy, so a prepared
// report no longer depends on the query it came from.
class ReportDataset
{
public:
    ReportDataset() = default;
    explicit ReportDataset(const QStringList &fields);

    const QStringList &fields() const { return m_fields; }
    int fieldIndex(const QString &field) const { return m_index.value(field.toLower(), -1); }

    void addRow(QVector<QVariant> values);
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // The field's value in a row; an invalid value for an unknown field.
    QVariant value(int row, const QString &field) const;
    QVariant value(int row, int fieldIndex) const;

private:
    QStringList m_fields;
    QHash<QString, int> m_index;
    QVector<QVector<QVariant>> m_rows;
};
