#pragma once

#include "DisplayFormat.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVector>

// A report as a definition: one page format and bands of positioned objects. Every position and size is in
// millimetres: the page from its top-left corner, an object from the left margin and the top of its band.

// Font of a text object. "Arial" resolves to a metric-compatible font on every machine.
struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
};

struct ReportObject
{
    enum class Kind { Text, Line, Gradient, Chart };

    Kind kind = Kind::Text;
    QRectF rect;

    // Text objects. The text is a template: [Field] is the field's value of the current row, [SUM(Field)]
    // the sum of the field over the rows of the band's group, [Date] and [Time] the moment of preparation,
    // [Page] and [TotalPages#] the page number and page count.
    QString text;
    ReportFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
    // Takes the height of its band when the band grows.
    bool stretches = false;
    // Left blank when its value equals the previous detail row's (until a group header starts anew).
    bool suppressRepeated = false;
    DisplayFormat::Kind format = DisplayFormat::Kind::Text;

    // Gradient objects: `edgeColor` at the top and bottom edges running to `middleColor` in the middle.
    QColor edgeColor;
    QColor middleColor;

    // Chart objects: one bar per row, labelled by one field and as high as another.
    QString labelField;
    QString valueField;

    static ReportObject textObject(const QRectF &rect, const QString &text, const ReportFont &font = {},
                                   const QColor &color = Qt::black, Qt::Alignment alignment = Qt::AlignLeft)
    {
        ReportObject object;
        object.rect = rect;
        object.text = text;
        object.font = font;
        object.color = color;
        object.alignment = alignment;
        return object;
    }
    static ReportObject line(double left, double top, double width)
    {
        ReportObject object;
        object.kind = Kind::Line;
        object.rect = QRectF(left, top, width, 0);
        return object;
    }
    static ReportObject gradient(const QRectF &rect, const QColor &edge, const QColor &middle)
    {
        ReportObject object;
        object.kind = Kind::Gradient;
        object.rect = rect;
        object.edgeColor = edge;
        object.middleColor = middle;
        return object;
    }
    static ReportObject chart(const QRectF &rect, const QString &labelField, const QString &valueField)
    {
        ReportObject object;
        object.kind = Kind::Chart;
        object.rect = rect;
        object.labelField = labelField;
        object.valueField = valueField;
        return object;
    }
};

struct ReportBand
{
    double height = 0;
    QVector<ReportObject> objects;

    bool isEmpty() const { return height <= 0 && objects.isEmpty(); }
};

// A group level: a new group starts whenever `field` differs from the previous row's, and whenever an outer
// group starts.
struct ReportGroup
{
    QString field;
    ReportBand header;
    ReportBand footer;
};

struct ReportDefinition
{
    double pageWidth = 210;
    double pageHeight = 297;
    double margin = 10;

    ReportBand title;                 // once, at the start of the report
    QVector<ReportBand> openingBands; // once, after the title
    QVector<ReportGroup> groups;      // outer first
    ReportBand detail;                // once per row
    ReportBand pageFooter;            // at the foot of every page

    double bandWidth() const { return pageWidth - 2 * margin; }
};
