#include "PagePainter.h"

#include "ChartPainter.h"
#include "ShapedLines.h"
#include "TextMeasurer.h"

#include <QGlyphRun>
#include <QLinearGradient>
#include <QPainter>
#include <optional>
#include <vector>

namespace PagePainter {

namespace {

// The glyphs of a page's texts gathered by colour and font and painted in one go at the end of the page, or
// before anything else is painted (a line, a shaded band, a chart), so that nothing paints over them out of
// order: an engine that writes a file (PDF) pays for every text it is given, more than for the glyphs in it.
class GlyphBatches
{
public:
    void add(const QGlyphRun &run, const QPointF &at, const QColor &color)
    {
        Batch *batch = nullptr;
        for (Batch &known : m_batches)
            if (known.color == color && known.flags == run.flags() && known.font == run.rawFont())
                batch = &known;
        if (!batch)
            batch = &m_batches.emplace_back(Batch{color, run.flags(), run.rawFont(), {}, {}});
        batch->glyphs += run.glyphIndexes();
        for (const QPointF &position : run.positions())
            batch->positions.append(position + at);
    }

    void paint(QPainter &painter)
    {
        for (Batch &batch : m_batches) {
            if (batch.glyphs.isEmpty())
                continue;
            {
                QGlyphRun run;
                run.setRawFont(batch.font);
                run.setFlags(batch.flags);
                run.setGlyphIndexes(batch.glyphs);
                run.setPositions(batch.positions);
                painter.setPen(batch.color);
                painter.drawGlyphRun(QPointF(0, 0), run);
            }
            // The run that shared the lists is gone, so emptying them keeps their room.
            batch.glyphs.clear();
            batch.positions.clear();
        }
    }

private:
    struct Batch
    {
        QColor color;
        QGlyphRun::GlyphRunFlags flags;
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Batch> m_batches;
};

void paintBand(const PreparedReport &report, int page, const BandInstance &band, double top, QPainter &painter,
               double dotsPerMm, const TextMeasurer &measurer, ShapedLines &shaped, GlyphBatches &texts)
{
    const double left = report.definition->margin;
    const auto toDevice = [&](const QRectF &mm) {
        return QRectF((left + mm.left()) * dotsPerMm, (top + mm.top()) * dotsPerMm, mm.width() * dotsPerMm,
                      mm.height() * dotsPerMm);
    };
    for (const PlacedItem &item : band.items) {
        const ReportObject &object = *item.object;
        const QRectF rect = toDevice(item.rect);
        if (object.kind != ReportObject::Kind::Text)
            texts.paint(painter);
        switch (object.kind) {
        case ReportObject::Kind::Gradient: {
            QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
            gradient.setColorAt(0, object.edgeColor);
            gradient.setColorAt(0.5, object.middleColor);
            gradient.setColorAt(1, object.edgeColor);
            painter.fillRect(rect, gradient);
            break;
        }
        case ReportObject::Kind::Line:
            painter.setPen(QPen(Qt::black, qMax(1.0, 0.2 * dotsPerMm)));
            painter.drawLine(rect.topLeft(), rect.topRight());
            break;
        case ReportObject::Kind::Chart:
            ChartPainter::paint(painter, rect, item.bars, dotsPerMm);
            break;
        case ReportObject::Kind::Text: {
            const QFont &font = measurer.cachedFont(object.font);
            const double lineHeight = measurer.lineHeight(object.font) * dotsPerMm;
            const QStringList lines = report.itemLines(item, page);
            const Qt::Alignment horizontal = object.alignment & Qt::AlignHorizontal_Mask;
            const double ascent = shaped.ascent(font);
            // Each line is one run of glyphs at its own baseline, placed by its width rather than laid out in a
            // rectangle; the glyphs of a text the page (or the export) painted before are not shaped again.
            for (int i = 0; i < lines.size(); ++i) {
                if (lines[i].isEmpty())
                    continue;
                const ShapedLines::Line &line = shaped.line(font, lines[i]);
                double x = rect.left();
                if (horizontal & (Qt::AlignRight | Qt::AlignHCenter)) {
                    const double free = rect.width() - line.width;
                    x += (horizontal & Qt::AlignRight) ? free : free / 2;
                }
                const double baseline = rect.top() + TextMeasurer::TopGap * dotsPerMm + i * lineHeight + ascent;
                for (const QGlyphRun &run : line.runs)
                    texts.add(run, QPointF(x, baseline - line.ascent), object.color);
            }
            break;
        }
        }
    }
}

} // namespace

void paint(const PreparedReport &report, int page, QPainter &painter, double dotsPerMm, ShapedLines *lines)
{
    std::optional<ShapedLines> ownLines;
    if (!lines)
        lines = &ownLines.emplace(painter.device());
    const TextMeasurer &measurer = report.filler->measurer();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    GlyphBatches texts;
    for (const PlacedBand &placed : report.pages[page].bands)
        paintBand(report, page, report.instance(placed.instance), placed.top, painter, dotsPerMm, measurer, *lines,
                  texts);
    paintBand(report, page, report.pageFooter, report.footerTop(), painter, dotsPerMm, measurer, *lines, texts);
    texts.paint(painter);
    painter.restore();
}

QImage image(const PreparedReport &report, int page, double dpi)
{
    const double dotsPerMm = dpi / 25.4;
    QImage result(qRound(report.definition->pageWidth * dotsPerMm), qRound(report.definition->pageHeight * dotsPerMm),
                  QImage::Format_RGB32);
    result.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    result.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    result.fill(Qt::white);
    QPainter painter(&result);
    paint(report, page, painter, dotsPerMm);
    return result;
}

} // namespace PagePainter
