#include "ReportExports.h"

#include "FastCompression.h"
#include "PagePainter.h"
#include "ShapedLines.h"
#include "SpreadsheetWriter.h"
#include "TemporaryTarget.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>
#include <vector>

namespace ReportExports {

namespace {
constexpr int PdfDpi = 300;
constexpr int JpegDpi = 150;
constexpr int JpegQuality = 90;
} // namespace

bool writePdf(const PreparedReport &report, const QString &path, const Progress &progress)
{
    // Every page goes to the temporary file as soon as it is painted, so the document is never whole in memory.
    TemporaryTarget target(path);
    if (target.temporaryPath().isEmpty())
        return false;
    QFile file(target.temporaryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    {
        // Qt's engine compresses each page as it ends and the document's fonts at the end: at zlib's fastest level.
        const FastCompression fast;
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("VEK Rozuvadovazivad"));
        writer.setResolution(PdfDpi);
        writer.setPageSize(
            QPageSize(QSizeF(report.definition->pageWidth, report.definition->pageHeight), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        ShapedLines lines(&writer);
        for (int page = 0; page < report.pageCount(); ++page) {
            if (page > 0)
                writer.newPage();
            PagePainter::paint(report, page, painter, PdfDpi / 25.4, &lines);
            if (progress)
                progress(page + 1, report.pageCount());
        }
        if (!painter.end())
            return false;
    }
    // A short write (a full disk) shows as an error of the file or as a file shorter than what was written.
    const qint64 written = file.pos();
    file.close();
    return file.error() == QFileDevice::NoError && QFileInfo(target.temporaryPath()).size() == written &&
           target.commit();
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
    // Every page is written under a temporary name first; only when all are whole do they take their names,
    // so a failure on a later page leaves none of them behind.
    std::vector<std::unique_ptr<TemporaryTarget>> pages;
    for (int page = 0; page < report.pageCount(); ++page) {
        QBuffer image;
        image.open(QIODevice::WriteOnly);
        if (!PagePainter::image(report, page, JpegDpi).save(&image, "JPG", JpegQuality))
            return false;
        pages.push_back(std::make_unique<TemporaryTarget>(jpegFileName(path, page)));
        if (!pages.back()->write(image.data()))
            return false;
        if (progress)
            progress(page + 1, report.pageCount());
    }
    for (const auto &page : pages)
        if (!page->commit())
            return false;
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
    ShapedLines lines(&printer);
    for (int page = 0; page < report.pageCount(); ++page) {
        if (page > 0 && !printer.newPage())
            return false;
        PagePainter::paint(report, page, painter, dotsPerMm, &lines);
        if (progress)
            progress(page + 1, report.pageCount());
    }
    return painter.end();
}

} // namespace ReportExports
