#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Which hour entries of one person share time. Two entries of one day overlap when each starts before the
// other ends: one that ends at 10:00 and one that starts at 10:00 only touch. An entry whose times cannot be
// read, or that ends before it starts, takes no time and overlaps nothing.
namespace EntryOverlaps {

struct Entry
{
    int key = 0;
    QString day; // DD-MM-YYYY, as stored; a day written without leading zeros is the same day
    QString from;
    QString to;
};

// For every entry that overlaps another, the keys of the entries it overlaps, in the order given.
QHash<int, QList<int>> find(const QList<Entry> &entries);

} // namespace EntryOverlaps
