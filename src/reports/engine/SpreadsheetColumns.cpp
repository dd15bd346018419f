#include "SpreadsheetColumns.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

bool placedInColumns(const PlacedItem &item)
{
    return item.object->kind == ReportObject::Kind::Text || item.object->kind == ReportObject::Kind::Chart;
}

bool rightAligned(const PlacedItem &item)
{
    return item.object->kind == ReportObject::Kind::Text && (item.object->alignment & Qt::AlignRight);
}

// The edge a text or chart keeps to.
double anchor(const PlacedItem &item)
{
    return SpreadsheetColumns::rounded(rightAligned(item) ? item.rect.right() : item.rect.left());
}

// Band instance `index`, the page footer after the last.
BandInstance band(const PreparedReport &report, int index)
{
    return index < report.instanceCount() ? report.instance(index) : report.pageFooter;
}

} // namespace

double SpreadsheetColumns::rounded(double millimetres)
{
    return std::round(millimetres * 10) / 10;
}

SpreadsheetColumns::SpreadsheetColumns(const PreparedReport &report)
{
    addEdge(0);
    addEdge(rounded(report.definition->bandWidth()));
    for (int i = 0; i <= report.instanceCount(); ++i)
        for (const PlacedItem &item : band(report, i).items)
            if (placedInColumns(item))
                addEdge(anchor(item));
    // The lines of a band, as the spreadsheet gets them: the items of one top.
    for (int i = 0; i <= report.instanceCount(); ++i) {
        const BandInstance instance = band(report, i);
        std::map<double, QVector<const PlacedItem *>> lines;
        for (const PlacedItem &item : instance.items)
            if (placedInColumns(item))
                lines[rounded(item.rect.top())] << &item;
        for (const auto &line : lines)
            separate(line.second);
    }
}

int SpreadsheetColumns::column(const PlacedItem &item) const
{
    const auto at = std::lower_bound(m_edges.begin(), m_edges.end(), anchor(item));
    const int edge = int(at - m_edges.begin());
    return qBound(0, rightAligned(item) ? edge - 1 : edge, count() - 1);
}

void SpreadsheetColumns::separate(const QVector<const PlacedItem *> &line)
{
    for (const PlacedItem *right : line) {
        if (!rightAligned(*right))
            continue;
        for (const PlacedItem *left : line) {
            if (rightAligned(*left) || column(*left) != column(*right))
                continue;
            // Between the two: where the right-aligned text begins, else where the left-aligned one ends. Texts
            // that overlap on the page share their column.
            const double start = rounded(right->rect.left());
            const double end = rounded(left->rect.right());
            const double from = rounded(left->rect.left());
            const double to = rounded(right->rect.right());
            if (start > from && start < to)
                addEdge(start);
            else if (end > from && end < to)
                addEdge(end);
        }
    }
}

void SpreadsheetColumns::addEdge(double edge)
{
    const auto at = std::lower_bound(m_edges.begin(), m_edges.end(), edge);
    if (at == m_edges.end() || *at != edge)
        m_edges.insert(at, edge);
}
