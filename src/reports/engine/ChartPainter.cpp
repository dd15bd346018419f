/*
 * Paints one chart in device pixels. The background and wall come first, then grid lines and axis
 * labels from 0 to a rounded top. Each bar is then drawn in an equal slot, with its share mark
 * above it and its label below. The painter state is saved and restored around it all, so the pen,
 * brush and font set here do not reach the caller.
 */
#include "ChartPainter.h"

#include "DisplayFormat.h"
#include "TextMeasurer.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace ChartPainter {

namespace {

const QColor BarColor(0, 0, 255);
const QColor BarLight(130, 130, 255);
const QColor BackgroundRight(240, 240, 240);
const QColor AxisColor(128, 128, 128);
const QColor GridColor(210, 210, 210);
const QColor MarkFill(255, 255, 225);

// The top of the value axis: a round number of steps of 1, 2 or 5 times a power of ten.
double axisStep(double maximum)
{
    // Aims at about five steps: for a maximum of 37, rough is 7.4 and the power is 1; no factor of
    // 1, 2 or 5 reaches 7.4, so the step is 10. For a maximum of 8, rough is 1.6 and the step is
    // 2.
    const double rough = maximum / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (rough <= factor * power)
            return factor * power;
    return 10 * power;
}

QFont chartFont(double pointSize)
{
    ReportFont font;
    font.pointSize = pointSize;
    return TextMeasurer::font(font);
}

} // namespace

void paint(QPainter &painter, const QRectF &area, const QVector<ChartBar> &bars, double dotsPerMm)
{
    painter.save();
    QLinearGradient background(area.topLeft(), area.topRight());
    background.setColorAt(0, Qt::white);
    background.setColorAt(1, BackgroundRight);
    painter.fillRect(area, background);

    // The wall leaves 14 mm at the left for the value labels, 7 mm above and below, and 4 mm at
    // the right.
    const QRectF wall = area.adjusted(14 * dotsPerMm, 7 * dotsPerMm, -4 * dotsPerMm, -7 * dotsPerMm);
    painter.fillRect(wall, Qt::white);

    double maximum = 0;
    for (const ChartBar &bar : bars)
        maximum = qMax(maximum, bar.value);
    const double step = maximum > 0 ? axisStep(maximum) : 1;
    // The top is the maximum rounded up to whole steps, e.g. 37 with a step of 10 gives 40;
    // without a positive value the axis runs from 0 to 5 in steps of 1.
    const double top = maximum > 0 ? std::ceil(maximum / step) * step : 5;

    const QFont axisFont = chartFont(7);
    painter.setFont(axisFont);
    const QFontMetricsF axisMetrics(axisFont, painter.device());
    const double thin = qMax(1.0, 0.2 * dotsPerMm);
    // Half a step of slack lets the top line be drawn despite rounding in the repeated additions.
    for (double value = 0; value <= top + step / 2; value += step) {
        const double y = wall.bottom() - value / top * wall.height();
        painter.setPen(QPen(value == 0 ? AxisColor : GridColor, thin));
        painter.drawLine(QPointF(wall.left(), y), QPointF(wall.right(), y));
        painter.setPen(Qt::black);
        const QRectF label(area.left(), y - axisMetrics.height() / 2, wall.left() - area.left() - dotsPerMm,
                           axisMetrics.height());
        // With 'g' and 10 digits, 40 is written "40" and 0.2 "0.2", without trailing zeros.
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(value, 'g', 10));
    }
    painter.setPen(QPen(AxisColor, thin));
    painter.drawLine(wall.bottomLeft(), wall.topLeft());

    // Without bars only the axes are painted; returning here also keeps slot from dividing by
    // zero.
    if (bars.isEmpty()) {
        painter.restore();
        return;
    }
    const double slot = wall.width() / bars.size();
    const double barWidth = slot * 0.7;
    const QFont markFont = chartFont(7);
    const QFontMetricsF markMetrics(markFont, painter.device());
    for (int i = 0; i < bars.size(); ++i) {
        const ChartBar &bar = bars[i];
        const double x = wall.left() + i * slot + (slot - barWidth) / 2;
        // Negative values are drawn as bars of zero height.
        const double height = qMax(0.0, bar.value) / top * wall.height();
        const QRectF rect(x, wall.bottom() - height, barWidth, height);
        QLinearGradient fill(rect.topLeft(), rect.topRight());
        fill.setColorAt(0, BarColor);
        fill.setColorAt(0.5, BarLight);
        fill.setColorAt(1, BarColor);
        painter.fillRect(rect, fill);

        painter.setFont(markFont);
        const QString mark = DisplayFormat::percent(bar.share);
        const double markWidth = markMetrics.horizontalAdvance(mark) + dotsPerMm;
        const double markHeight = markMetrics.height() + 0.4 * dotsPerMm;
        QRectF markRect(x + barWidth / 2 - markWidth / 2, rect.top() - markHeight - dotsPerMm, markWidth, markHeight);
        // A mark that would start above the chart area is pushed down to its top edge, so it may
        // cover the top of its bar.
        markRect.moveTop(qMax(area.top(), markRect.top()));
        painter.setPen(QPen(AxisColor, thin));
        painter.setBrush(MarkFill);
        painter.drawRect(markRect);
        painter.setPen(Qt::black);
        painter.drawText(markRect, Qt::AlignCenter, mark);

        // Labels are not clipped, so a long label can run into the neighbouring slots.
        const QRectF labelRect(wall.left() + i * slot, wall.bottom() + dotsPerMm, slot, axisMetrics.height());
        painter.setFont(axisFont);
        painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, bar.label);
    }
    painter.restore();
}

} // namespace ChartPainter
