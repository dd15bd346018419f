#pragma once

#include "DurationSums.h"
#include "Statement.h"
#include "UncountedEntries.h"

#include <QStringList>
#include <QVector>

// Sums the rows of a report statement into their groups as the statement hands them over: a row's group is its
// values of the group fields, its duration the entry's times. An entry whose times cannot be counted joins its
// group with nothing and is added to the uncounted entries.
class GroupedDurations : public StatementRowReader
{
public:
    GroupedDurations(const QStringList &groupFields, UncountedEntries &uncounted);

    void columnsKnown(const Statement &query) override;
    void row(const StatementRow &row) override;

    const DurationSums &sums() const { return m_sums; }

private:
    QStringList m_groupFields;
    UncountedEntries &m_uncounted;
    DurationSums m_sums;
    QVector<int> m_groupColumns;
    int m_user = -1, m_date = -1, m_start = -1, m_end = -1;
};
