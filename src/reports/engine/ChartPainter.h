#pragma once

#include "ChartBars.h"

#include <QRectF>

class QPainter;

// Paints a flat bar chart without legend or frame: a background from white at the left to light gray at the
// right, a white back wall with a value axis, blue gradient bars labelled below and marked with their share.
namespace ChartPainter {

// `area` in device pixels; `dotsPerMm` the device's pixels per millimetre.
void paint(QPainter &painter, const QRectF &area, const QVector<ChartBar> &bars, double dotsPerMm);

} // namespace ChartPainter
