/*
 * Finds a text in a prepared report by walking each page's placed bands and then its page footer.
 * For every painted line of every text object it finds each case-insensitive occurrence and turns
 * it into a rectangle, using the same alignment and line-height arithmetic the painting uses. The
 * matches come out ordered by page. step relies on that order to move through them relative to the
 * page being shown.
 */
#include "ReportSearch.h"

#include "TextMeasurer.h"

namespace ReportSearch {

namespace {

// The matches in one band placed `top` mm below the top of the page; lines are placed as PagePainter paints
// them.
void findInBand(const PreparedReport &report, int page, const BandInstance &band, double top, const QString &text,
                const TextMeasurer &measurer, QVector<Match> &matches)
{
    for (const PlacedItem &item : band.items) {
        if (item.object->kind != ReportObject::Kind::Text)
            continue;
        const ReportFont &font = item.object->font;
        const QStringList lines = report.itemLines(item, page);
        for (int line = 0; line < lines.size(); ++line) {
            const QString &painted = lines[line];
            qsizetype at = painted.indexOf(text, 0, Qt::CaseInsensitive);
            if (at < 0)
                continue;
            double left = report.definition->margin + item.rect.left();
            // The width left over in the item's rectangle. Right alignment shifts the line by all
            // of it and centring by half: in a 50 mm rectangle a 30 mm line starts 20 mm or 10 mm
            // further right.
            const double spare = item.rect.width() - measurer.width(font, painted);
            if (item.object->alignment & Qt::AlignRight)
                left += spare;
            else if (item.object->alignment & Qt::AlignHCenter)
                left += spare / 2;
            // Line `line` of the item sits one line height further down per line, below the font's
            // top gap.
            const double lineTop = top + item.rect.top() + TextMeasurer::TopGap + line * measurer.lineHeight(font);
            // Each search resumes after the previous match, so occurrences never overlap: "aa" is
            // found once in "aaa".
            for (; at >= 0; at = painted.indexOf(text, at + text.size(), Qt::CaseInsensitive))
                matches << Match{page,
                                 QRectF(left + measurer.width(font, painted.left(at)), lineTop,
                                        measurer.width(font, painted.mid(at, text.size())), measurer.lineHeight(font))};
        }
    }
}

} // namespace

QVector<Match> find(const PreparedReport &report, const QString &text)
{
    QVector<Match> matches;
    // With an empty text, `at + text.size()` would never advance, so the loop in findInBand would
    // not end.
    if (text.isEmpty())
        return matches;
    const TextMeasurer &measurer = report.filler->measurer();
    for (int page = 0; page < report.pageCount(); ++page) {
        for (const PlacedBand &placed : report.pages[page].bands)
            findInBand(report, page, report.instance(placed.instance), placed.top, text, measurer, matches);
        // The page footer is searched last on every page, at the footer's top on that page.
        findInBand(report, page, report.pageFooter, report.footerTop(), text, measurer, matches);
    }
    return matches;
}

int step(const QVector<Match> &matches, int current, int page, bool forward)
{
    const int count = int(matches.size());
    if (count == 0)
        return -1;
    if (current >= 0 && current < count && matches[current].page == page)
        return (current + (forward ? 1 : count - 1)) % count;
    if (forward) {
        // Relies on `matches` being ordered by page; when no match is on or after the page, the
        // search goes round to the first.
        for (int i = 0; i < count; ++i)
            if (matches[i].page >= page)
                return i;
        return 0;
    }
    for (int i = count - 1; i >= 0; --i)
        if (matches[i].page <= page)
            return i;
    return count - 1;
}

} // namespace ReportSearch
