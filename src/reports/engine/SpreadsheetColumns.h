#pragma once

#include "PreparedReport.h"

#include <QVector>

// The columns of a report written as a spreadsheet. A text takes the column of the edge it is aligned to: a
// left-aligned text (and a chart) the column that starts at its left edge, a right-aligned text the column
// that ends at its right edge. So a heading and the values under it share a column whenever they share that
// edge on the page, whatever their widths. Where a left- and a right-aligned text of one line would fall into
// one column, the column is split between them.
class SpreadsheetColumns
{
public:
    explicit SpreadsheetColumns(const PreparedReport &report);

    int count() const { return int(m_edges.size()) - 1; }
    // Millimetres from the left margin.
    double left(int column) const { return m_edges[column]; }
    double width(int column) const { return m_edges[column + 1] - m_edges[column]; }
    // The column of a text or chart.
    int column(const PlacedItem &item) const;

    // A position in millimetres to a tenth: positions closer than that are one.
    static double rounded(double millimetres);

private:
    void separate(const QVector<const PlacedItem *> &line);
    void addEdge(double edge);

    QVector<double> m_edges; // ascending; the first is 0, the last the right end of the widest band
};
