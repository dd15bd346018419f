#include "ShapedLines.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

const ShapedLines::Line &ShapedLines::line(const QFont &font, const QString &text)
{
    const std::pair<const QFont *, QString> key(&font, text);
    const auto known = m_lines.constFind(key);
    if (known != m_lines.constEnd())
        return *known;
    if (m_lines.size() >= MaxLines)
        m_lines.clear();
    QTextLayout layout(text, deviceFont(font));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    // The glyphs shaped for the line are kept for its glyph runs, rather than shaped a second time.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine textLine = layout.createLine();
    layout.endLayout();
    Line shaped;
    if (textLine.isValid()) {
        shaped.runs = layout.glyphRuns();
        shaped.ascent = textLine.ascent();
        // The width a line is aligned by: the font's advance of the text, as QPainter::drawText would place it,
        // taken from the shaping just done instead of shaping the text a second time.
        shaped.width = textLine.horizontalAdvance();
    }
    return *m_lines.insert(key, shaped);
}

const QFont &ShapedLines::deviceFont(const QFont &font)
{
    // One font for the device per report font: every layout made with it shares its font engines, which a font
    // made anew for each layout would look up again.
    const auto known = m_deviceFonts.constFind(&font);
    if (known != m_deviceFonts.constEnd())
        return *known;
    return *m_deviceFonts.insert(&font, QFont(font, m_device));
}

double ShapedLines::ascent(const QFont &font)
{
    const auto known = m_ascents.constFind(&font);
    if (known != m_ascents.constEnd())
        return *known;
    return *m_ascents.insert(&font, QFontMetricsF(font, m_device).ascent());
}
