#include "ReportPaginator.h"

namespace ReportPaginator {

namespace {

// The height that must fit on the page before instance `index` is placed.
double keptTogetherHeight(const QVector<PreparedBand> &instances, int index)
{
    double height = 0;
    for (int i = index; i < instances.size(); ++i) {
        height += instances[i].height;
        if (instances[i].kind != BandInstance::Kind::GroupHeader)
            break;
    }
    return height;
}

} // namespace

QVector<PreparedPage> paginate(const QVector<PreparedBand> &instances, const ReportDefinition &definition,
                               double footerHeight)
{
    const double top = definition.margin;
    const double bottom = definition.pageHeight - definition.margin - footerHeight;
    QVector<PreparedPage> pages(1);
    double y = top;
    for (int i = 0; i < instances.size(); ++i) {
        const bool pageEmpty = pages.last().bands.isEmpty();
        // Headers whose followers would not fit on any page are not carried along with them.
        const double kept = keptTogetherHeight(instances, i);
        const double needed = top + kept <= bottom + 1e-9 ? kept : instances[i].height;
        if (!pageEmpty && y + needed > bottom + 1e-9) {
            pages.push_back(PreparedPage{});
            y = top;
        }
        pages.last().bands.push_back(PlacedBand{i, y});
        y += instances[i].height;
    }
    return pages;
}

} // namespace ReportPaginator
