#pragma once

#include "PreparedReport.h"

#include <QImage>

class QPainter;
class ShapedLines;

// Third pass: paints one page of a prepared report. The preview, the printer, PDF and JPEG all use it, so
// they show the same pages.
namespace PagePainter {

// Paints the page (0-based) with its top-left corner at the painter's origin; `dotsPerMm` is the number of
// painter pixels per millimetre. The painter's device decides the font sizes, so it must report its
// resolution. `lines` keeps the texts shaped for the painter's device across pages (an export's pages); without
// it the page shapes its own.
void paint(const PreparedReport &report, int page, QPainter &painter, double dotsPerMm, ShapedLines *lines = nullptr);

// The page as a white image at `dpi` dots per inch.
QImage image(const PreparedReport &report, int page, double dpi);

} // namespace PagePainter
