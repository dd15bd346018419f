/*
 * Turns a prepared report's stored instances into what a page shows: pageBands fills each placed
 * instance through the filler and adds the footer, and placeholders are replaced only in
 * page-dependent items.
 */
#include "PreparedReport.h"

double PreparedReport::footerTop() const
{
    return definition->pageHeight - definition->margin - pageFooter.height;
}

QStringList PreparedReport::itemLines(const PlacedItem &item, int page) const
{
    if (!item.pageDependent)
        return item.lines;
    QStringList lines = item.lines;
    for (QString &line : lines)
        line = withPageNumbers(line, page);
    return lines;
}

QString PreparedReport::cellText(const PlacedItem &item, int page) const
{
    const QString text = item.value.toString();
    return item.pageDependent ? withPageNumbers(text, page) : text;
}

QString PreparedReport::withPageNumbers(QString text, int page) const
{
    // The page is 0-based but shown from 1: page 2 of a 5-page report turns "[Page]" into "3" and
    // "[TotalPages#]" into "5".
    return text.replace(QLatin1String("[Page]"), QString::number(page + 1))
        .replace(QLatin1String("[TotalPages#]"), QString::number(pageCount()));
}

QVector<BandInstance> PreparedReport::pageBands(int page) const
{
    QVector<BandInstance> result;
    for (const PlacedBand &placed : pages[page].bands)
        result << instance(placed.instance);
    // The footer is added on every page, after the page's own instances.
    result << pageFooter;
    return result;
}

QStringList PreparedReport::pageTexts(int page) const
{
    QStringList texts;
    for (const BandInstance &band : pageBands(page))
        for (const PlacedItem &item : band.items)
            if (item.object->kind == ReportObject::Kind::Text)
                texts << itemLines(item, page).join(QLatin1Char('\n'));
    return texts;
}
