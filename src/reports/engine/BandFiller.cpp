/*
 * Turns prepared bands into filled instances. The constructor compiles one TextTemplate per text
 * object of every band, keyed by the object's address in the shared definition. instance(),
 * height() and pieces() then fill, measure and cut bands from the owned rows. height() repeats the
 * wrapping that textItem() does without building items, so heights are known before any band is
 * built; instance() builds the items and, for a piece, cuts the whole instance again and keeps
 * that piece.
 */
#include "BandFiller.h"

BandFiller::BandFiller(std::shared_ptr<const ReportDefinition> definition, ReportDataset data,
                       const QDateTime &preparedAt)
    : m_definition(std::move(definition)), m_data(std::move(data))
{
    // Templates are keyed by object addresses, so the objects of the definition held here must not
    // move or change while this filler lives.
    QVector<const ReportBand *> bands{&m_definition->title, &m_definition->detail, &m_definition->pageFooter};
    for (const ReportBand &band : m_definition->openingBands)
        bands << &band;
    for (const ReportGroup &group : m_definition->groups)
        bands << &group.header << &group.footer;
    for (const ReportBand *band : std::as_const(bands))
        for (const ReportObject &object : band->objects)
            if (object.kind == ReportObject::Kind::Text)
                m_templates.insert(&object, TextTemplate(object.text, object.format, m_data, preparedAt));
}

const ReportBand &BandFiller::band(BandInstance::Kind kind, int index) const
{
    // Title, page footer and detail ignore index; for opening bands and groups, index must name an
    // existing opening band or group level.
    switch (kind) {
    case BandInstance::Kind::Title:
        return m_definition->title;
    case BandInstance::Kind::Opening:
        return m_definition->openingBands[index];
    case BandInstance::Kind::GroupHeader:
        return m_definition->groups[index].header;
    case BandInstance::Kind::GroupFooter:
        return m_definition->groups[index].footer;
    case BandInstance::Kind::PageFooter:
        return m_definition->pageFooter;
    case BandInstance::Kind::Detail:
        // Detail leaves the switch and takes the return below, as does any value outside the enum.
        break;
    }
    return m_definition->detail;
}

const TextTemplate &BandFiller::compiled(const ReportObject &object) const
{
    // Every text object got a template in the constructor, so the object must come from this
    // filler's definition for the lookup to find it.
    return *m_templates.constFind(&object);
}

QString BandFiller::text(const ReportObject &object, int first, int last) const
{
    return compiled(object).fill(m_data, first, last).text;
}

BandInstance BandFiller::instance(const PreparedBand &prepared) const
{
    const ReportBand &band = this->band(prepared.kind, prepared.index);
    const bool grouped =
        prepared.kind == BandInstance::Kind::GroupHeader || prepared.kind == BandInstance::Kind::GroupFooter;
    BandInstance result;
    result.kind = prepared.kind;
    result.level = grouped ? prepared.index : -1;
    result.height = band.height;
    result.items.reserve(band.objects.size());
    for (int i = 0; i < band.objects.size(); ++i) {
        const ReportObject &object = band.objects[i];
        PlacedItem item;
        item.object = &object;
        item.rect = object.rect;
        // A text object is rebuilt by textItem; only the first 32 objects have a bit in blanked,
        // so later ones are never blanked.
        if (object.kind == ReportObject::Kind::Text)
            item = textItem(object, prepared, i < 32 && (prepared.blanked >> i & 1u));
        else if (object.kind == ReportObject::Kind::Chart)
            item.bars = bars(object);
        // The band grows to the lowest bottom of its items, so a wrapped text taller than its
        // rectangle makes the whole band taller.
        result.height = qMax(result.height, item.rect.bottom());
        result.items << std::move(item);
    }
    // Objects that stretch take the height of the grown band.
    for (PlacedItem &item : result.items)
        if (item.object->stretches)
            item.rect.setHeight(result.height - item.rect.top());
    // For a piece, the whole instance is cut again and that piece is picked; value() gives an
    // empty instance when the piece number is past the last piece.
    return prepared.piece >= 0 ? pieces(result).value(prepared.piece) : result;
}

double BandFiller::height(const PreparedBand &prepared) const
{
    const ReportBand &band = this->band(prepared.kind, prepared.index);
    double height = band.height;
    for (int i = 0; i < band.objects.size(); ++i) {
        const ReportObject &object = band.objects[i];
        double bottom = object.rect.bottom();
        // Only wrapping texts can grow past their rectangle: they need the top gap plus one line
        // height per wrapped line, and never less than the rectangle's own height, e.g. 3 lines of
        // 4 mm need TopGap + 12 mm.
        if (object.kind == ReportObject::Kind::Text && object.wordWrap) {
            const bool blank = i < 32 && (prepared.blanked >> i & 1u);
            const QString filled = blank ? QString() : text(object, prepared.firstRow, prepared.lastRow);
            const qsizetype lines = m_measurer.wrap(object.font, filled, object.rect.width()).size();
            bottom = object.rect.top() +
                     qMax(object.rect.height(), TextMeasurer::TopGap + lines * m_measurer.lineHeight(object.font));
        }
        height = qMax(height, bottom);
    }
    return height;
}

double BandFiller::pieceLimit() const
{
    // The body is the page height less both margins and the page footer: a 297 mm page with 10 mm
    // margins and a 15 mm footer gives 262 mm, and a limit of 209.6 mm.
    const double body = m_definition->pageHeight - 2 * m_definition->margin - m_definition->pageFooter.height;
    return body * 0.8;
}

QVector<BandInstance> BandFiller::pieces(const BandInstance &band) const
{
    const double limit = pieceLimit();
    if (band.height <= limit)
        return {band};
    QVector<BandInstance> result;
    for (int piece = 0;; ++piece) {
        BandInstance part = band;
        part.items.clear();
        // Only the first piece keeps the detail band's set height; later pieces are only as high
        // as their lines.
        part.height = piece == 0 ? m_definition->detail.height : 0;
        bool more = false;
        for (const PlacedItem &item : band.items) {
            // Objects that do not wrap, such as lines, charts and fixed texts, go only into the
            // first piece.
            if (item.object->kind != ReportObject::Kind::Text || !item.object->wordWrap) {
                if (piece == 0)
                    part.items << item;
                continue;
            }
            const double lineHeight = m_measurer.lineHeight(item.object->font);
            // The lines per piece are those that fit between the object's top and the limit, and
            // at least one, so that cutting always advances; e.g. a limit of 200, a top of 10, a
            // gap of 1 and 5 mm lines give int(189 / 5) = 37 lines.
            const int perPiece = qMax(1, int((limit - item.rect.top() - TextMeasurer::TopGap) / lineHeight));
            PlacedItem cut = item;
            cut.lines = item.lines.mid(piece * perPiece, perPiece);
            // value keeps only the text these lines cover, so a piece's typed output holds just
            // its part.
            cut.value = TextMeasurer::covered(item.value.toString(), item.lines, piece * perPiece, perPiece);
            cut.rect.setHeight(TextMeasurer::TopGap + cut.lines.size() * lineHeight);
            // Another piece is needed while any wrapping item has lines past this piece's end; the
            // loop returns at the first piece where none has.
            more = more || (piece + 1) * perPiece < item.lines.size();
            part.items << cut;
        }
        for (const PlacedItem &item : std::as_const(part.items))
            part.height = qMax(part.height, item.rect.bottom());
        for (PlacedItem &item : part.items)
            if (item.object->stretches)
                item.rect.setHeight(part.height - item.rect.top());
        result << part;
        if (!more)
            return result;
    }
}

PlacedItem BandFiller::textItem(const ReportObject &object, const PreparedBand &prepared, bool blank) const
{
    PlacedItem item;
    item.object = &object;
    item.rect = object.rect;
    TextTemplate::Filled filled = compiled(object).fill(m_data, prepared.firstRow, prepared.lastRow);
    if (blank) {
        filled.text.clear();
        filled.single = QVariant();
    }
    item.pageDependent = filled.pageDependent;
    // A number format gives a typed number only when the template filled one single value; a
    // blanked or composed text falls back to the text.
    const bool typed = object.format != DisplayFormat::Kind::Text && !filled.single.isNull();
    item.value = typed ? QVariant(DisplayFormat::number(object.format, filled.single)) : QVariant(filled.text);
    if (object.wordWrap) {
        item.lines = m_measurer.wrap(object.font, filled.text, object.rect.width());
        const double needed = TextMeasurer::TopGap + item.lines.size() * m_measurer.lineHeight(object.font);
        if (needed > item.rect.height())
            item.rect.setHeight(needed);
    } else {
        // A text that does not wrap is kept as one entry, even when it is wider than its
        // rectangle.
        item.lines = QStringList{filled.text};
    }
    return item;
}

QVector<ChartBar> BandFiller::bars(const ReportObject &object) const
{
    QVector<ChartBar> values;
    // Each row of the dataset gives one bar of label and value; ChartBars then picks the bars and
    // sets their shares.
    const int label = m_data.fieldIndex(object.labelField);
    const int value = m_data.fieldIndex(object.valueField);
    for (int row = 0; row < m_data.rowCount(); ++row)
        values << ChartBar{m_data.value(row, label).toString(), m_data.value(row, value).toDouble(), 0};
    return ChartBars::select(values);
}
