#pragma once

#include "ReportDefinition.h"

#include <QDate>
#include <QString>
#include <functional>

// What both reports share: the page, the title band with the period line and the page footer with the
// printing moment and "pagina N van M". Every text is translated when the report is made.
namespace ReportFrame {

using Translator = std::function<QString(const QString &)>;

// The Dutch name of the day of the week: "maandag" ... "zondag".
QString dayName(const QDate &date);

// "Periode: maandag 25-07-2011 t/m zondag 31-07-2011", translated piece by piece.
QString periodText(const Translator &translate, const QDate &from, const QDate &to);

// Widths of the two footer texts, which differ between the reports.
struct FooterWidths
{
    double printedOn = 77;
    double pageNumber = 48;
};

// A4 portrait, 10 mm margins, the title band and the page footer.
ReportDefinition definition(const Translator &translate, const QDate &from, const QDate &to, FooterWidths widths);

// Looks shared by the report bodies.
inline const QColor Blue{0, 0, 255};
inline const QColor Gray{128, 128, 128};
inline const QColor Green{0, 128, 0};
ReportFont boldFont();
// The silver gradient band behind headings.
ReportObject silverBand(double width, double height);
// A text of one line (5 mm high) at `left`, `top` with the given width, as the report bodies place them.
ReportObject text(double left, double top, double width, const QString &content, const ReportFont &font = {},
                  const QColor &color = Qt::black, Qt::Alignment alignment = Qt::AlignLeft);

} // namespace ReportFrame
