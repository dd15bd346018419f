/*
 * Walks the rows once and emits every band instance as measured by the filler: title and opening
 * bands, then for each row the group footers that close, the headers that open and the detail.
 * Footers go innermost first and cover rows from their group's start to the previous row, and each
 * header clears the remembered detail values so suppression restarts.
 */
#include "ReportBuilder.h"

ReportBuilder::ReportBuilder(const BandFiller &filler) : m_filler(filler), m_definition(filler.definition())
{
    for (const ReportGroup &group : m_definition.groups)
        m_groupFields << m_filler.data().fieldIndex(group.field);
}

QVector<PreparedBand> ReportBuilder::build(const Progress &progress)
{
    QVector<PreparedBand> bands;
    if (!m_definition.title.isEmpty())
        bands << measured(BandInstance::Kind::Title, -1, 0, 0);
    for (int i = 0; i < m_definition.openingBands.size(); ++i)
        bands << measured(BandInstance::Kind::Opening, i, 0, 0);

    const int levels = static_cast<int>(m_definition.groups.size());
    QVector<int> groupStart(levels, 0);
    const auto closeGroups = [&](int fromLevel, int lastRow) {
        for (int level = levels - 1; level >= fromLevel; --level)
            if (!m_definition.groups[level].footer.isEmpty())
                bands << measured(BandInstance::Kind::GroupFooter, level, groupStart[level], lastRow);
    };

    const ReportDataset &data = m_filler.data();
    const int rows = data.rowCount();
    for (int row = 0; row < rows; ++row) {
        // Finds the outermost level whose field changed. Row 0 opens every level, and with no
        // change `changed` stays at `levels`, so no footer closes and no header opens. With two
        // levels and only the inner field changing, level 1 closes and reopens.
        int changed = levels;
        for (int level = 0; level < levels; ++level)
            if (row == 0 || groupChanges(level, row)) {
                changed = level;
                break;
            }
        if (row > 0)
            closeGroups(changed, row - 1);
        for (int level = changed; level < levels; ++level) {
            groupStart[level] = row;
            m_previousValues.clear();
            bands << measured(BandInstance::Kind::GroupHeader, level, row, row);
        }
        addDetail(row, bands);
        if (progress)
            progress(row + 1, rows);
    }
    if (rows > 0)
        closeGroups(0, rows - 1);
    return bands;
}

PreparedBand ReportBuilder::measured(BandInstance::Kind kind, int index, int first, int last) const
{
    PreparedBand band;
    band.kind = kind;
    band.index = qint16(index);
    band.firstRow = first;
    band.lastRow = last;
    band.height = m_filler.height(band);
    return band;
}

void ReportBuilder::addDetail(int row, QVector<PreparedBand> &bands)
{
    PreparedBand detail;
    detail.firstRow = row;
    detail.lastRow = row;
    detail.blanked = blanked(row);
    detail.height = m_filler.height(detail);
    // A detail taller than the piece limit is stored as its pieces, each a copy with the same rows
    // and mask but its own piece number and height.
    if (detail.height <= m_filler.pieceLimit()) {
        bands << detail;
        return;
    }
    const QVector<BandInstance> pieces = m_filler.pieces(m_filler.instance(detail));
    for (int piece = 0; piece < pieces.size(); ++piece) {
        PreparedBand part = detail;
        part.piece = qint16(piece);
        part.height = pieces[piece].height;
        bands << part;
    }
}

quint32 ReportBuilder::blanked(int row)
{
    quint32 blanked = 0;
    const QVector<ReportObject> &objects = m_definition.detail.objects;
    // Only the first 32 detail objects can be blanked, one bit each in the mask.
    for (int i = 0; i < qMin(32, int(objects.size())); ++i) {
        if (objects[i].kind != ReportObject::Kind::Text || !objects[i].suppressRepeated)
            continue;
        const QString text = m_filler.text(objects[i], row, row);
        const auto previous = m_previousValues.constFind(i);
        if (previous != m_previousValues.constEnd() && *previous == text)
            blanked |= 1u << i;
        // The text is remembered even when blanked, so a run of equal values stays blank after its
        // first row.
        m_previousValues.insert(i, text);
    }
    return blanked;
}

bool ReportBuilder::groupChanges(int level, int row) const
{
    const ReportDataset &data = m_filler.data();
    return !data.sameValue(row, row - 1, m_groupFields[level]);
}
