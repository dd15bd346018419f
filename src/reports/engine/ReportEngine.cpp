/*
 * Runs the builder over a filler owning the definition and rows, then measures the page footer and
 * paginates with its height.
 */
#include "ReportEngine.h"

#include "ReportPaginator.h"

namespace ReportEngine {

PreparedReport prepare(std::shared_ptr<const ReportDefinition> definition, ReportDataset data,
                       const QDateTime &preparedAt, const ReportBuilder::Progress &progress)
{
    PreparedReport report;
    // Copied before the pointer moves into the filler; the filler moves into the report only after
    // its last use.
    report.definition = definition;
    auto filler = std::make_shared<const BandFiller>(std::move(definition), std::move(data), preparedAt);
    report.bands = ReportBuilder(*filler).build(progress);
    PreparedBand footer;
    footer.kind = BandInstance::Kind::PageFooter;
    report.pageFooter = filler->instance(footer);
    report.pages = ReportPaginator::paginate(report.bands, *report.definition, report.pageFooter.height);
    report.filler = std::move(filler);
    return report;
}

} // namespace ReportEngine
