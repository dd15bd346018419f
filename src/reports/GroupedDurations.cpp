/*
 * Sums durations per group from a statement that reports its columns before its rows. row() reads
 * by the indexes that columnsKnown() stores, so that call must come first. A row's key is its
 * group fields' values as text, in the group fields' order. When m_sums.add() refuses the row's
 * times, the row goes to the uncounted entries instead.
 */
#include "GroupedDurations.h"

GroupedDurations::GroupedDurations(const QStringList &groupFields, UncountedEntries &uncounted)
    : m_groupFields(groupFields), m_uncounted(uncounted)
{
}

void GroupedDurations::columnsKnown(const Statement &query)
{
    m_groupColumns.clear();
    for (const QString &field : std::as_const(m_groupFields))
        m_groupColumns << query.columnIndex(field);
    m_user = query.columnIndex(QStringLiteral("Gebr_naam"));
    m_date = query.columnIndex(QStringLiteral("Uren_datum"));
    m_start = query.columnIndex(QStringLiteral("Uren_tijd_van"));
    m_end = query.columnIndex(QStringLiteral("Uren_tijd_tot"));
}

void GroupedDurations::row(const StatementRow &row)
{
    QStringList keys;
    for (int column : std::as_const(m_groupColumns))
        keys << row.value(column).toString();
    const QString from = row.value(m_start).toString();
    const QString to = row.value(m_end).toString();
    if (!m_sums.add(keys, from, to))
        m_uncounted.add(row.value(m_user).toString(), row.value(m_date).toString(), from, to);
}
