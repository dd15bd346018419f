#pragma once

#include "PreparedReport.h"

// Second pass of preparing a report: spreads the band instances over pages. A band that does not fit above
// the page footer starts a new page; a group header is kept together with the bands that follow it up to and
// including the first band that is not a header, so that no header stands alone at the foot of a page. A band
// taller than a whole page still gets a page of its own.
namespace ReportPaginator {

QVector<PreparedPage> paginate(const QVector<PreparedBand> &instances, const ReportDefinition &definition,
                               double footerHeight);

}
