#include "ReportEngine.h"

#include "ReportPaginator.h"

namespace ReportEngine {

PreparedReport prepare(std::shared_ptr<const ReportDefinition> definition, const ReportDataset &data,
                       const QDateTime &preparedAt, const ReportBuilder::Progress &progress)
{
    PreparedReport report;
    report.definition = std::move(definition);
    ReportBuilder builder(*report.definition, data, preparedAt);
    report.instances = builder.build(progress);
    report.pageFooter = builder.pageFooter();
    report.pages = ReportPaginator::paginate(report.instances, *report.definition, report.pageFooter.height);
    return report;
}

} // namespace ReportEngine
