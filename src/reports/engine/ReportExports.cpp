#include "ReportExports.h"

#include "PagePainter.h"
#include "SpreadsheetWriter.h"
#include "TemporaryTarget.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace ReportExports {

namespace {
constexpr int PdfDpi = 300;
constexpr int JpegDpi = 150;
constexpr int JpegQuality = 90;
} // namespace

bool writePdf(const PreparedReport &report, const QString &path, const Progress &progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("VEK Rozuvadovazivad"));
        writer.setResolution(PdfDpi);
        writer.setPageSize(
            QPageSize(QSizeF(report.definition->pageWidth, report.definition->pageHeight), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        for (int page = 0; page < report.pageCount(); ++page) {
            if (page > 0)
                writer.newPage();
            PagePainter::paint(report, page, painter, PdfDpi / 25.4);
            if (progress)
                progress(page + 1, report.pageCount());
        }
        if (!painter.end())
            return false;
    }
    return file.commit();
}

QString jpegFileName(const QString &path, int page)
{
    if (page == 0)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    return info.path() + QStringLiteral("/") + info.completeBaseName() + QStringLiteral("_%1").arg(page + 1) + suffix;
}

bool writeJpeg(const PreparedReport &report, const QString &path, const Progress &progress)
{
    for (int page = 0; page < report.pageCount(); ++page) {
        QSaveFile file(jpegFileName(path, page));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (!PagePainter::image(report, page, JpegDpi).save(&file, "JPG", JpegQuality) || !file.commit())
            return false;
        if (progress)
            progress(page + 1, report.pageCount());
    }
    return true;
}

bool writeSpreadsheet(const PreparedReport &report, const QString &path, const Progress &progress)
{
    TemporaryTarget target(path);
    if (target.temporaryPath().isEmpty())
        return false;
    return SpreadsheetWriter(report).write(target.temporaryPath(), progress) && target.commit();
}

bool print(const PreparedReport &report, QPrinter &printer, const Progress &progress)
{
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int page = 0; page < report.pageCount(); ++page) {
        if (page > 0 && !printer.newPage())
            return false;
        PagePainter::paint(report, page, painter, dotsPerMm);
        if (progress)
            progress(page + 1, report.pageCount());
    }
    return painter.end();
}

} // namespace ReportExports
