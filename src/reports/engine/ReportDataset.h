#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The rows a report is prepared from: named fields, rows of values. The report owns them, so a prepared
// report no longer depends on the query it came from. Each field keeps its distinct values once and every
// row an index into them, so repeated names, dates and codes cost a few bytes a row.
class ReportDataset
{
public:
    ReportDataset() = default;
    explicit ReportDataset(const QStringList &fields);

    const QStringList &fields() const { return m_fields; }
    int fieldIndex(const QString &field) const { return m_index.value(field.toLower(), -1); }

    void addRow(const QVector<QVariant> &values);
    int rowCount() const { return m_rowCount; }
    // The field's value in a row; an invalid value for an unknown field.
    QVariant value(int row, const QString &field) const;
    QVariant value(int row, int fieldIndex) const;
    // Whether two rows hold the same value of a field.
    bool sameValue(int row, int other, int fieldIndex) const;

private:
    struct Column
    {
        QVector<QVariant> distinct;
        QHash<QString, quint32> texts; // the distinct texts, to find a repeated text
        // The distinct texts by where their characters are: a reader that hands a repeated text over as the same
        // string is found without hashing it again.
        QHash<const QChar *, quint32> shared;
        QVector<quint32> rows; // per row, its value in `distinct`
        void add(const QVariant &value);
    };

    bool holds(int row, int fieldIndex) const;

    QStringList m_fields;
    QHash<QString, int> m_index;
    QVector<Column> m_columns;
    int m_rowCount = 0;
};
