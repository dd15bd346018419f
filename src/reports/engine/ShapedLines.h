#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <utility>

class QPaintDevice;

// Lines of report text shaped for one paint device: the glyphs of each line in each font, and its width, found
// once. Finding them (itemizing and shaping the text) costs more than painting them, and a report repeats its
// names, dates, times and headings on page after page, so an export that paints every page keeps them for the
// whole document.
class ShapedLines
{
public:
    struct Line
    {
        QList<QGlyphRun> runs; // placed with the line's top-left corner at the origin
        double ascent = 0;     // from the top of the line to its baseline
        double width = 0;      // the advance of the whole line
    };

    explicit ShapedLines(QPaintDevice *device) : m_device(device) {}

    // `text` shaped in `font`; the font must outlive this object (the fonts of a report's text measurer do). The
    // line is valid until the next call.
    const Line &line(const QFont &font, const QString &text);
    // The font's ascent on the device.
    double ascent(const QFont &font);

private:
    const QFont &deviceFont(const QFont &font);

    // A report of a year holds many texts that occur once (remarks); past this many lines the kept ones go, so
    // that the memory stays bounded (a year's export keeps about 3 MB; five times as many lines cost 12 MB more
    // and saved no time).
    static constexpr int MaxLines = 4000;

    QPaintDevice *m_device;
    QHash<std::pair<const QFont *, QString>, Line> m_lines;
    QHash<const QFont *, double> m_ascents;
    QHash<const QFont *, QFont> m_deviceFonts;
};
