#pragma once

#include "ReportDefinition.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

// Measures report texts in millimetres and breaks them into lines, once, when a report is prepared. The
// lines are painted as they are, so every output breaks texts the same way. Each font is made and measured
// once per measurer.
class TextMeasurer
{
public:
    TextMeasurer();

    // Texts start this many millimetres below the top of their object, as on a printed form.
    static constexpr double TopGap = 0.3;

    static QFont font(const ReportFont &font);
    // The font as made for `font`, kept for the measurer's life.
    const QFont &cachedFont(const ReportFont &font) const { return measured(font).font; }

    double lineHeight(const ReportFont &font) const;
    double width(const ReportFont &font, const QString &text) const;
    // The text broken into lines of at most `width` mm: at its own line breaks, between words, and inside a
    // word that is wider than a whole line. A text of one line that fits is measured once.
    QStringList wrap(const ReportFont &font, const QString &text, double width) const;
    // The part of `text` that lines [first, first + count) of its wrap show, as the text has it: joined at the
    // text's own blanks and line breaks, not broken at the wrap points.
    static QString covered(const QString &text, const QStringList &lines, int first, int count);

private:
    struct Measured
    {
        ReportFont key;
        QFont font;
        QFontMetricsF metrics;
        double lineHeight;
        double widestCharacter; // millimetres: no character is wider
        // Widths (in the measuring device's pixels) of whole texts measured before: a report measures the same
        // names and descriptions row after row. Bounded, so that texts that never repeat cost no more memory.
        mutable QHash<QString, double> widths;
    };
    static constexpr int MaxKeptWidths = 8192;
    // The advance of the whole text on one line, in millimetres.
    double wholeWidth(const Measured &measures, const QString &text) const;
    const Measured &measured(const ReportFont &font) const;

    QImage m_device; // a high resolution, so that measures hardly depend on rounding
    // Few fonts per report: found by looking through them. Held by pointer, so references stay valid.
    mutable std::vector<std::unique_ptr<Measured>> m_fonts;
};
