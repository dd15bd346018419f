#pragma once

#include "PreparedReport.h"

#include <QRectF>
#include <QVector>

// Finds a text on the pages of a prepared report, as the pages are painted: within one painted line of a text
// object, without regard to case. Nothing is prepared again.
namespace ReportSearch {

struct Match
{
    int page = 0; // 0-based
    QRectF rect;  // the matched characters, in millimetres from the top-left corner of the page
};

// Every place of `text`, page by page, each page in painting order (the page footer last). Empty for an empty
// text.
QVector<Match> find(const PreparedReport &report, const QString &text);

// The match to show after `current` (an index into `matches`, or -1) while page `page` is shown. When the
// current match is on that page: the next one (`forward`) or the one before; else the first match on or after
// the shown page, or the last on or before it. The search goes round at either end; -1 without matches.
int step(const QVector<Match> &matches, int current, int page, bool forward);

} // namespace ReportSearch
