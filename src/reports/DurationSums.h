#pragma once

#include <QStringList>
#include <QVector>

// Sums the counted time of hour entries per group. The entries arrive ordered by their grouping values, so
// consecutive entries with equal values form one group. Each entry counts in whole minutes, read as the day
// totals read them; an entry whose times cannot be counted joins its group with nothing.
class DurationSums
{
public:
    struct Group
    {
        QStringList keys;
        qint64 seconds = 0;    // the summed duration of the group's entries
        qint64 wholeHours = 0; // the sum of each entry's whole hours: 45 minutes add none
    };

    // Adds one entry to the group of `keys`; false when its times cannot be counted.
    bool add(const QStringList &keys, const QString &from, const QString &to);
    const QVector<Group> &groups() const { return m_groups; }

private:
    QVector<Group> m_groups;
};
