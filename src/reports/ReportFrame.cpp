/*
 * Supplies the parts both reports share: a title band with the translated title and period line,
 * and a page footer with the printing moment and page count. It also offers small helpers for
 * fonts, colours, gradient bands and one-line texts. definition() returns a fresh ReportDefinition
 * on each call, which the report modules then extend with their own bands and groups.
 */
#include "ReportFrame.h"

#include "DateTexts.h"

namespace ReportFrame {

QString dayName(const QDate &date)
{
    static const QString names[] = {QStringLiteral("maandag"),   QStringLiteral("dinsdag"), QStringLiteral("woensdag"),
                                    QStringLiteral("donderdag"), QStringLiteral("vrijdag"), QStringLiteral("zaterdag"),
                                    QStringLiteral("zondag")};
    // dayOfWeek() counts Monday as 1 and Sunday as 7, so 1 is subtracted to index the names.
    return names[date.dayOfWeek() - 1];
}

QString periodText(const Translator &translate, const QDate &from, const QDate &to)
{
    // Each day name and label goes through translate on its own, while the dates stay as
    // DateToText writes them.
    return translate(QStringLiteral("Periode")) + QStringLiteral(": ") + translate(dayName(from)) +
           QStringLiteral(" ") + DateTexts::DateToText(from) + QStringLiteral(" ") + translate(QStringLiteral("t/m")) +
           QStringLiteral(" ") + translate(dayName(to)) + QStringLiteral(" ") + DateTexts::DateToText(to);
}

ReportFont boldFont()
{
    ReportFont font;
    font.bold = true;
    return font;
}

ReportObject silverBand(double width, double height)
{
    // A gradient from mid grey (192) to light grey (238), starting at the band's top left.
    return ReportObject::gradient(QRectF(0, 0, width, height), QColor(192, 192, 192), QColor(238, 238, 238));
}

ReportObject text(double left, double top, double width, const QString &content, const ReportFont &font,
                  const QColor &color, Qt::Alignment alignment)
{
    return ReportObject::textObject(QRectF(left, top, width, 5), content, font, color, alignment);
}

ReportDefinition definition(const Translator &translate, const QDate &from, const QDate &to, FooterWidths widths)
{
    ReportDefinition report;
    const double width = report.bandWidth();

    // An 18 high band: the gradient fills 11 of it, and the period line at 12 with its height of 5
    // ends at 17.
    report.title.height = 18;
    report.title.objects << ReportObject::gradient(QRectF(0, 0, width, 11), QColor(128, 128, 255),
                                                   QColor(128, 255, 255));
    ReportFont titleFont;
    titleFont.pointSize = 16;
    titleFont.bold = true;
    report.title.objects << ReportObject::textObject(QRectF(3, 2, 60, 7),
                                                     translate(QStringLiteral("VEK Rozuvadovazivad")), titleFont);
    report.title.objects << text(0, 12, 94, periodText(translate, from, to));

    report.pageFooter.height = 8;
    report.pageFooter.objects << ReportObject::line(0, 1, width);
    // The bracketed [Date], [Time], [Page] and [TotalPages#] stay in the text for the report to
    // fill in when printed.
    report.pageFooter.objects << text(0, 3, widths.printedOn,
                                      translate(QStringLiteral("afgedrukt op")) + QStringLiteral(": [Date] [Time]"), {},
                                      Gray);
    // Right-aligned so it ends at the band's right edge: its left is the band width minus its own
    // width.
    report.pageFooter.objects << text(width - widths.pageNumber, 3, widths.pageNumber,
                                      translate(QStringLiteral("pagina")) + QStringLiteral(" [Page] ") +
                                          translate(QStringLiteral("van")) + QStringLiteral(" [TotalPages#]"),
                                      {}, Gray, Qt::AlignRight);
    return report;
}

} // namespace ReportFrame
