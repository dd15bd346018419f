#pragma once

#include "ReportDefinition.h"

#include <QFont>
#include <QImage>
#include <QStringList>

// Measures report texts in millimetres and breaks them into lines, once, when a report is prepared. The
// lines are painted as they are, so every output breaks texts the same way.
class TextMeasurer
{
public:
    TextMeasurer();

    // Texts start this many millimetres below the top of their object, as on a printed form.
    static constexpr double TopGap = 0.3;

    static QFont font(const ReportFont &font);

    double lineHeight(const ReportFont &font) const;
    double width(const ReportFont &font, const QString &text) const;
    // The text broken into lines of at most `width` mm: at its own line breaks, between words, and inside a
    // word that is wider than a whole line.
    QStringList wrap(const ReportFont &font, const QString &text, double width) const;
    // The part of `text` that lines [first, first + count) of its wrap show, as the text has it: joined at the
    // text's own blanks and line breaks, not broken at the wrap points.
    static QString covered(const QString &text, const QStringList &lines, int first, int count);

private:
    QImage m_device; // a high resolution, so that measures hardly depend on rounding
};
