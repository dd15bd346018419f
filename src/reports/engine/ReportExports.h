#pragma once

#include "PreparedReport.h"

#include <QStringList>
#include <functional>

class QPrinter;

// The outputs of a prepared report. Every file is written under a temporary name in the chosen folder and
// renamed into place when complete: a failure returns false and leaves no half-written file under the chosen
// name; an existing file is replaced.
namespace ReportExports {

// Told after every page written: pages done, pages in all.
using Progress = std::function<void(int done, int total)>;

// A PDF file, one page per report page.
bool writePdf(const PreparedReport &report, const QString &path, const Progress &progress = {});

// One JPEG image per page: the first page under `path`, later pages numbered (see jpegFileName).
bool writeJpeg(const PreparedReport &report, const QString &path, const Progress &progress = {});
// The file of a page (0-based): `path` itself for the first page, "name_N.ext" for page N after it.
QString jpegFileName(const QString &path, int page);

// A spreadsheet (.xlsx) with one row per line of objects of every band on every page, typed cells (durations
// as time values in "[h]:mm", texts as text; a wrapping text whole, in a cell that wraps it at its own width),
// a page break after every page, the title and the page footer rows kept, fills of the gradient bands, and the
// chart as an image.
bool writeSpreadsheet(const PreparedReport &report, const QString &path, const Progress &progress = {});

// Paints every page on the printer, which must be set up already.
bool print(const PreparedReport &report, QPrinter &printer, const Progress &progress = {});

} // namespace ReportExports
