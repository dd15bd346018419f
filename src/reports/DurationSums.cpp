/*
 * Opens a new group whenever the keys differ from the last group's. An uncounted entry still opens
 * its group but adds nothing to it.
 */
#include "DurationSums.h"

#include "EntryTimes.h"

bool DurationSums::add(const QStringList &keys, const QString &from, const QString &to)
{
    if (m_groups.isEmpty() || m_groups.last().keys != keys)
        m_groups << Group{keys};
    const auto minutes = EntryTimes::countedMinutes(from, to);
    if (!minutes)
        return false;
    Group &group = m_groups.last();
    group.seconds += qint64(*minutes) * 60;
    group.wholeHours += *minutes / 60;
    return true;
}
