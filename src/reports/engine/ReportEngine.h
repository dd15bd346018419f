#pragma once

#include "PreparedReport.h"
#include "ReportBuilder.h"
#include "ReportDataset.h"

#include <QDateTime>

// Prepares a report from its definition and rows: band instances (first pass), then pages (second pass);
// the page count is known when it returns. The report keeps the rows. Painting a page is the third pass
// (PagePainter).
namespace ReportEngine {

PreparedReport prepare(std::shared_ptr<const ReportDefinition> definition, ReportDataset data,
                       const QDateTime &preparedAt, const ReportBuilder::Progress &progress = {});

}
