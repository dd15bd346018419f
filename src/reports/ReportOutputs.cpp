/*
 * Sends a prepared report to the printer or to a spreadsheet, PDF or JPEG file. Each output first
 * asks the user, through the print chooser or the file name service, and stops quietly on cancel.
 * Only then does it create a progress dialog, pass a progress callback to the ReportExports
 * function, and show an error dialog when that returns false. The three exports share exportTo()
 * and differ only in caption, filter, suffix and writer.
 */
#include "ReportOutputs.h"

#include "MessageService.h"
#include "PrinterChooser.h"
#include "ReportExports.h"
#include "Shell.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProgressDialog>

namespace {
// Outputs that end sooner show no progress window.
constexpr int ProgressMinimumDuration = 500;
} // namespace

const QString ReportOutputs::WriteFailedMessage = QStringLiteral("Het bestand kan niet worden opgeslagen.");
const QString ReportOutputs::PrintFailedMessage = QStringLiteral("Afdrukken is mislukt.");

ReportOutputs::ReportOutputs(Shell &shell, QString name) : m_shell(shell), m_name(std::move(name)) {}

void ReportOutputs::print(const PreparedReport &report)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(m_name);
    // Offers the whole report, page 1 to the last, as the range to print.
    printer.setFromTo(1, report.pageCount());
    // Cancelling the dialog is no error: nothing is printed and no message is shown.
    if (!PrinterChooser::instance().choose(printer))
        return;
    auto progress = progressDialog(QStringLiteral("Afdrukken"), report.pageCount());
    if (!ReportExports::print(report, printer, shownOn(*progress)))
        m_shell.ShowDialog(PrintFailedMessage, Shell::Error);
}

std::unique_ptr<QProgressDialog> ReportOutputs::progressDialog(const QString &text, int pages) const
{
    // With an empty cancel text and no cancel button, the output cannot be interrupted. The
    // application modality keeps the user out of other windows meanwhile.
    auto progress = std::make_unique<QProgressDialog>(m_shell.Translate(text) + QStringLiteral("..."), QString(), 0,
                                                      pages, QApplication::activeWindow());
    progress->setObjectName(QStringLiteral("OutputProgress"));
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(ProgressMinimumDuration);
    progress->setCancelButton(nullptr);
    return progress;
}

ReportExports::Progress ReportOutputs::shownOn(QProgressDialog &dialog)
{
    // The dialog is moved on by whole per cents: each move lets the program handle its events, which for every
    // page of a long report would cost more than writing some of the pages.
    return [&dialog, shown = -1](int done, int total) mutable {
        // With 120 pages, done 37 gives 30 per cent. A total of 0 counts as finished. shown starts
        // at -1, so the first call always moves the dialog.
        const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
        if (percent == shown)
            return;
        shown = percent;
        // The value is the pages done, matching the dialog's range of 0 to the page count.
        dialog.setValue(done);
    };
}

void ReportOutputs::exportSpreadsheet(const PreparedReport &report)
{
    exportTo(report, QStringLiteral("Exporteren naar Excel"), QStringLiteral("Excel (*.xlsx)"), QStringLiteral("xlsx"),
             &ReportExports::writeSpreadsheet);
}

void ReportOutputs::exportPdf(const PreparedReport &report)
{
    exportTo(report, QStringLiteral("Exporteren naar PDF"), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"),
             &ReportExports::writePdf);
}

void ReportOutputs::exportJpeg(const PreparedReport &report)
{
    exportTo(report, QStringLiteral("Exporteren naar JPEG"), QStringLiteral("JPEG (*.jpg *.jpeg)"),
             QStringLiteral("jpg"), &ReportExports::writeJpeg);
}

void ReportOutputs::exportTo(const PreparedReport &report, const QString &caption, const QString &filter,
                             const QString &suffix, Writer write)
{
    const QString path = chooseFile(caption, filter, suffix);
    if (path.isEmpty())
        return;
    auto progress = progressDialog(caption, report.pageCount());
    // The callback holds the dialog by reference, and progress lives until this function returns.
    if (!write(report, path, shownOn(*progress)))
        m_shell.ShowDialog(WriteFailedMessage, Shell::Error);
}

QString ReportOutputs::chooseFile(const QString &caption, const QString &filter, const QString &suffix) const
{
    // Suggests a file in the home folder named after the report, with the output's suffix.
    const QString suggested = QDir::home().filePath(m_name + QStringLiteral(".") + suffix);
    QString path = MessageService::instance().saveFileName(m_shell.Translate(caption), suggested, filter);
    // A name typed without a suffix gets the output's own: "overzicht" becomes "overzicht.xlsx". A
    // name that already has any suffix is kept as typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".") + suffix;
    return path;
}
