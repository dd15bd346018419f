/*
 * Turns each entry into a span of one day and two times, dropping those that cannot be read or
 * take no time. Then compares each span with every other span of the same day. An overlap is
 * recorded under both keys: A in B's list and B in A's.
 */
#include "EntryOverlaps.h"

#include "DateTexts.h"
#include "EntryTimes.h"

#include <QDate>
#include <QTime>
#include <optional>

namespace {

struct Span
{
    int key;
    QDate day;
    QTime from;
    QTime to;
};

std::optional<Span> spanOf(const EntryOverlaps::Entry &entry)
{
    const QDate day = DateTexts::TextToDate(entry.day);
    const auto from = EntryTimes::read(entry.from);
    const auto to = EntryTimes::read(entry.to);
    // Equal times fail this test as well, so an entry from 09:00 to 09:00 is left out.
    if (!day.isValid() || !from || !to || !(*from < *to))
        return std::nullopt;
    return Span{entry.key, day, *from, *to};
}

} // namespace

QHash<int, QList<int>> EntryOverlaps::find(const QList<Entry> &entries)
{
    QList<Span> spans;
    for (const Entry &entry : entries)
        if (const auto span = spanOf(entry))
            spans << *span;

    // A week holds a few dozen entries at most: every pair is compared.
    QHash<int, QList<int>> overlaps;
    for (qsizetype i = 0; i < spans.size(); ++i)
        for (qsizetype j = 0; j < spans.size(); ++j) {
            const Span &a = spans[i];
            const Span &b = spans[j];
            // 09:00–10:00 and 09:30–11:00 pass both tests (09:00 < 11:00, 09:30 < 10:00), so each
            // key gets the other.
            if (i != j && a.day == b.day && a.from < b.to && b.from < a.to)
                overlaps[a.key] << b.key;
        }
    return overlaps;
}
