#pragma once

#include "BandFiller.h"

#include <QHash>
#include <functional>

// First pass of preparing a report: turns the rows into band instances (title, opening bands, group
// headers and footers on field changes, one detail per row, cut into pieces when taller than a page) and
// measures how high each is.
class ReportBuilder
{
public:
    using Progress = std::function<void(int done, int total)>;

    explicit ReportBuilder(const BandFiller &filler);

    QVector<PreparedBand> build(const Progress &progress = {});

private:
    void addDetail(int row, QVector<PreparedBand> &bands);
    PreparedBand measured(BandInstance::Kind kind, int index, int first, int last) const;
    // The objects of the detail band left blank in a row as repeating the previous row's value.
    quint32 blanked(int row);
    bool groupChanges(int level, int row) const;

    const BandFiller &m_filler;
    const ReportDefinition &m_definition;
    QVector<int> m_groupFields;           // per group level, the field whose change starts a new group
    QHash<int, QString> m_previousValues; // per object of the detail band, for suppressing repeated values
};
