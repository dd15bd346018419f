#include "PagePainter.h"

#include "ChartPainter.h"
#include "TextMeasurer.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace PagePainter {

namespace {

void paintBand(const PreparedReport &report, int page, const BandInstance &band, double top, QPainter &painter,
               double dotsPerMm, const TextMeasurer &measurer)
{
    const double left = report.definition->margin;
    const auto toDevice = [&](const QRectF &mm) {
        return QRectF((left + mm.left()) * dotsPerMm, (top + mm.top()) * dotsPerMm, mm.width() * dotsPerMm,
                      mm.height() * dotsPerMm);
    };
    for (const PlacedItem &item : band.items) {
        const ReportObject &object = *item.object;
        const QRectF rect = toDevice(item.rect);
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
            painter.setFont(measurer.cachedFont(object.font));
            painter.setPen(object.color);
            const double lineHeight = measurer.lineHeight(object.font) * dotsPerMm;
            const QStringList lines = report.itemText(item, page).split(QLatin1Char('\n'));
            const Qt::Alignment horizontal = object.alignment & Qt::AlignHorizontal_Mask;
            // Each line is one run of text at its own baseline: placed by its width rather than laid out in a
            // rectangle, which costs a text layout per line.
            const QFontMetricsF metrics(painter.font(), painter.device());
            for (int i = 0; i < lines.size(); ++i) {
                double x = rect.left();
                if (horizontal & (Qt::AlignRight | Qt::AlignHCenter)) {
                    const double free = rect.width() - metrics.horizontalAdvance(lines[i]);
                    x += (horizontal & Qt::AlignRight) ? free : free / 2;
                }
                const double top = rect.top() + TextMeasurer::TopGap * dotsPerMm + i * lineHeight;
                painter.drawText(QPointF(x, top + metrics.ascent()), lines[i]);
            }
            break;
        }
        }
    }
}

} // namespace

void paint(const PreparedReport &report, int page, QPainter &painter, double dotsPerMm)
{
    const TextMeasurer &measurer = report.filler->measurer();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PlacedBand &placed : report.pages[page].bands)
        paintBand(report, page, report.instance(placed.instance), placed.top, painter, dotsPerMm, measurer);
    paintBand(report, page, report.pageFooter, report.footerTop(), painter, dotsPerMm, measurer);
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
