#include "TextMeasurer.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {
constexpr int MeasureDpi = 720;
constexpr double MillimetresPerInch = 25.4;

double toMillimetres(double pixels)
{
    return pixels * MillimetresPerInch / MeasureDpi;
}

// Every line break as one "\n".
QString normalisedBreaks(const QString &text)
{
    QString normalised = text;
    return normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
} // namespace

TextMeasurer::TextMeasurer() : m_device(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMetre = qRound(MeasureDpi / MillimetresPerInch * 1000);
    m_device.setDotsPerMeterX(dotsPerMetre);
    m_device.setDotsPerMeterY(dotsPerMetre);
}

QFont TextMeasurer::font(const ReportFont &font)
{
    QFont result(font.family);
    // Where the font lacks a character, these come first, before whatever the desktop prefers: Liberation Sans
    // stands in for Arial with the same widths, and Symbola draws emoji and symbols as outlines, which a PDF
    // embeds (the pictures of a colour emoji font would print as nothing).
    result.setFamilies({font.family, QStringLiteral("Liberation Sans"), QStringLiteral("Symbola")});
    result.setPointSizeF(font.pointSize);
    result.setBold(font.bold);
    result.setStyleHint(QFont::SansSerif);
    return result;
}

const TextMeasurer::Measured &TextMeasurer::measured(const ReportFont &font) const
{
    for (const auto &known : m_fonts)
        if (known->key.family == font.family && known->key.pointSize == font.pointSize && known->key.bold == font.bold)
            return *known;
    const QFont made = TextMeasurer::font(font);
    const QFontMetricsF metrics(made, &m_device);
    m_fonts.push_back(std::make_unique<Measured>(
        Measured{font, made, metrics, toMillimetres(metrics.height()), toMillimetres(metrics.maxWidth()), {}}));
    return *m_fonts.back();
}

double TextMeasurer::lineHeight(const ReportFont &font) const
{
    return measured(font).lineHeight;
}

double TextMeasurer::width(const ReportFont &font, const QString &text) const
{
    return toMillimetres(measured(font).metrics.horizontalAdvance(text));
}

double TextMeasurer::wholeWidth(const Measured &measures, const QString &text) const
{
    QHash<QString, double> &widths = measures.widths;
    const auto known = widths.constFind(text);
    if (known != widths.constEnd())
        return toMillimetres(*known);
    const double advance = measures.metrics.horizontalAdvance(text);
    if (widths.size() < MaxKeptWidths)
        widths.insert(text, advance);
    return toMillimetres(advance);
}

QStringList TextMeasurer::wrap(const ReportFont &font, const QString &text, double width) const
{
    const Measured &measures = measured(font);
    const QFontMetricsF &metrics = measures.metrics;
    const auto fits = [&](const QString &line) { return toMillimetres(metrics.horizontalAdvance(line)) <= width; };
    // A line that fits whole is what breaking it between words would give; a text short enough to fit even
    // in its widest characters needs no measuring.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
        (text.size() * measures.widestCharacter <= width || wholeWidth(measures, text) <= width))
        return QStringList{text};

    QStringList lines;
    for (const QString &paragraph : normalisedBreaks(text).split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(candidate)) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            line = word;
            // A word wider than a whole line is broken between its characters as a reader sees them: a letter
            // with its accents, a joined emoji or a flag stays whole. A line holds at least one of them.
            while (!fits(line)) {
                QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
                const qsizetype first = characters.toNextBoundary();
                if (first <= 0 || first >= line.size())
                    break;
                characters.toEnd();
                qsizetype cut = characters.toPreviousBoundary();
                while (cut > first && !fits(line.left(cut)))
                    cut = characters.toPreviousBoundary();
                lines << line.left(cut);
                line = line.mid(cut);
            }
        }
        lines << line;
    }
    return lines;
}

QString TextMeasurer::covered(const QString &text, const QStringList &lines, int first, int count)
{
    // The lines stand in the text in order; only the blanks or the line break at each break are left out.
    const QString normalised = normalisedBreaks(text);
    int position = 0;
    int start = 0;
    for (int i = 0; i < qMin(first + count, int(lines.size())); ++i) {
        const int found = int(normalised.indexOf(lines[i], position));
        const int at = found < 0 ? position : found;
        if (i == first)
            start = at;
        position = at + int(lines[i].size());
    }
    return normalised.mid(start, position - start);
}
