#pragma once

#include "PreparedReport.h"
#include "ReportDataset.h"
#include "TextMeasurer.h"

#include <QDateTime>
#include <QHash>
#include <functional>

// First pass of preparing a report: turns the rows into band instances (title, opening bands, group
// headers and footers on field changes, one detail per row), fills in every text and measures it once.
class ReportBuilder
{
public:
    using Progress = std::function<void(int done, int total)>;

    ReportBuilder(const ReportDefinition &definition, const ReportDataset &data, const QDateTime &preparedAt);

    QVector<BandInstance> build(const Progress &progress = {});
    BandInstance pageFooter();

private:
    // The rows [first, last] a band is filled from: the current row is `last`, sums run over all of them.
    struct RowRange
    {
        int first = 0;
        int last = 0;
    };

    BandInstance instance(const ReportBand &band, BandInstance::Kind kind, int level, RowRange rows);
    PlacedItem textItem(const ReportObject &object, RowRange rows, BandInstance::Kind kind);
    QVariant placeholder(const QString &name, RowRange rows, bool &pageDependent) const;
    QVector<ChartBar> bars(const ReportObject &object) const;
    bool groupChanges(int level, int row) const;
    // A detail row taller than fits on a page, cut between the lines of its texts into pieces that fit.
    QVector<BandInstance> pieces(const BandInstance &band) const;

    const ReportDefinition &m_definition;
    const ReportDataset &m_data;
    QDateTime m_preparedAt;
    TextMeasurer m_measurer;
    QHash<const ReportObject *, QString> m_previousValues; // for suppressing repeated values
};
