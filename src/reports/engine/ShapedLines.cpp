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
    QTextLayout layout(text, font, m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine textLine = layout.createLine();
    layout.endLayout();
    Line shaped;
    if (textLine.isValid()) {
        shaped.runs = layout.glyphRuns();
        shaped.ascent = textLine.ascent();
    }
    // The width a line is aligned by is the font's advance of the text, as QPainter::drawText would place it.
    shaped.width = QFontMetricsF(font, m_device).horizontalAdvance(text);
    return *m_lines.insert(key, shaped);
}

double ShapedLines::ascent(const QFont &font)
{
    const auto known = m_ascents.constFind(&font);
    if (known != m_ascents.constEnd())
        return *known;
    return *m_ascents.insert(&font, QFontMetricsF(font, m_device).ascent());
}
