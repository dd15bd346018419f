#include "ReportBuilder.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

const QRegularExpression &placeholderPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    return pattern;
}

const QRegularExpression &sumPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^SUM\\((.+)\\)$"));
    return pattern;
}

bool isPagePlaceholder(const QString &name)
{
    return name == QLatin1String("Page") || name == QLatin1String("TotalPages#");
}

} // namespace

ReportBuilder::ReportBuilder(const ReportDefinition &definition, const ReportDataset &data, const QDateTime &preparedAt)
    : m_definition(definition), m_data(data), m_preparedAt(preparedAt)
{
}

QVector<BandInstance> ReportBuilder::build(const Progress &progress)
{
    QVector<BandInstance> instances;
    if (!m_definition.title.isEmpty())
        instances << instance(m_definition.title, BandInstance::Kind::Title, -1, {0, 0});
    for (const ReportBand &band : m_definition.openingBands)
        instances << instance(band, BandInstance::Kind::Opening, -1, {0, 0});

    const int levels = static_cast<int>(m_definition.groups.size());
    QVector<int> groupStart(levels, 0);
    const auto closeGroups = [&](int fromLevel, int lastRow) {
        for (int level = levels - 1; level >= fromLevel; --level)
            if (!m_definition.groups[level].footer.isEmpty())
                instances << instance(m_definition.groups[level].footer, BandInstance::Kind::GroupFooter, level,
                                      {groupStart[level], lastRow});
    };

    const int rows = m_data.rowCount();
    for (int row = 0; row < rows; ++row) {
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
            instances << instance(m_definition.groups[level].header, BandInstance::Kind::GroupHeader, level,
                                  {row, row});
        }
        instances << pieces(instance(m_definition.detail, BandInstance::Kind::Detail, -1, {row, row}));
        if (progress)
            progress(row + 1, rows);
    }
    if (rows > 0)
        closeGroups(0, rows - 1);
    return instances;
}

BandInstance ReportBuilder::pageFooter()
{
    return instance(m_definition.pageFooter, BandInstance::Kind::PageFooter, -1, {0, 0});
}

QVector<BandInstance> ReportBuilder::pieces(const BandInstance &band) const
{
    // Pieces leave room for the group headers that are kept together with a row on its page.
    const double body = m_definition.pageHeight - 2 * m_definition.margin - m_definition.pageFooter.height;
    const double limit = body * 0.8;
    if (band.height <= limit)
        return {band};
    QVector<BandInstance> result;
    for (int piece = 0;; ++piece) {
        BandInstance part = band;
        part.items.clear();
        part.height = piece == 0 ? m_definition.detail.height : 0;
        bool more = false;
        for (const PlacedItem &item : band.items) {
            if (item.object->kind != ReportObject::Kind::Text || !item.object->wordWrap) {
                if (piece == 0)
                    part.items << item;
                continue;
            }
            const double lineHeight = m_measurer.lineHeight(item.object->font);
            const int perPiece = qMax(1, int((limit - item.rect.top() - TextMeasurer::TopGap) / lineHeight));
            PlacedItem cut = item;
            cut.lines = item.lines.mid(piece * perPiece, perPiece);
            cut.value = TextMeasurer::covered(item.value.toString(), item.lines, piece * perPiece, perPiece);
            cut.rect.setHeight(TextMeasurer::TopGap + cut.lines.size() * lineHeight);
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

bool ReportBuilder::groupChanges(int level, int row) const
{
    const int field = m_data.fieldIndex(m_definition.groups[level].field);
    return m_data.value(row, field) != m_data.value(row - 1, field);
}

BandInstance ReportBuilder::instance(const ReportBand &band, BandInstance::Kind kind, int level, RowRange rows)
{
    BandInstance result;
    result.kind = kind;
    result.level = level;
    result.height = band.height;
    for (const ReportObject &object : band.objects) {
        PlacedItem item;
        switch (object.kind) {
        case ReportObject::Kind::Text:
            item = textItem(object, rows, kind);
            break;
        case ReportObject::Kind::Chart:
            item.object = &object;
            item.rect = object.rect;
            item.bars = bars(object);
            break;
        case ReportObject::Kind::Line:
        case ReportObject::Kind::Gradient:
            item.object = &object;
            item.rect = object.rect;
            break;
        }
        result.height = qMax(result.height, item.rect.bottom());
        result.items << item;
    }
    // Objects that stretch take the height of the grown band.
    for (PlacedItem &item : result.items)
        if (item.object->stretches)
            item.rect.setHeight(result.height - item.rect.top());
    return result;
}

PlacedItem ReportBuilder::textItem(const ReportObject &object, RowRange rows, BandInstance::Kind kind)
{
    PlacedItem item;
    item.object = &object;
    item.rect = object.rect;

    QString text;
    QVariant single; // the value when the template is one placeholder and nothing else
    int last = 0;
    bool onlyPlaceholder = false;
    auto matches = placeholderPattern().globalMatch(object.text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        text += object.text.mid(last, match.capturedStart() - last);
        bool pageDependent = false;
        const QVariant value = placeholder(match.captured(1), rows, pageDependent);
        if (pageDependent) {
            item.pageDependent = true;
            text += match.captured(0);
        } else {
            text += DisplayFormat::apply(object.format, value);
        }
        onlyPlaceholder = match.capturedStart() == 0 && match.capturedLength() == object.text.size();
        single = value;
        last = match.capturedEnd();
    }
    text += object.text.mid(last);

    if (object.suppressRepeated && kind == BandInstance::Kind::Detail) {
        const auto previous = m_previousValues.constFind(&object);
        const bool repeated = previous != m_previousValues.constEnd() && *previous == text;
        m_previousValues.insert(&object, text);
        if (repeated) {
            text.clear();
            single = QVariant();
        }
    }

    const bool typed = onlyPlaceholder && object.format != DisplayFormat::Kind::Text && !single.isNull();
    item.value = typed ? QVariant(single.toDouble()) : QVariant(text);
    if (object.wordWrap) {
        item.lines = m_measurer.wrap(object.font, text, object.rect.width());
        const double needed = TextMeasurer::TopGap + item.lines.size() * m_measurer.lineHeight(object.font);
        if (needed > item.rect.height())
            item.rect.setHeight(needed);
    } else {
        item.lines = QStringList{text};
    }
    return item;
}

QVariant ReportBuilder::placeholder(const QString &name, RowRange rows, bool &pageDependent) const
{
    if (isPagePlaceholder(name)) {
        pageDependent = true;
        return QVariant();
    }
    const QLocale locale = QLocale::system();
    if (name == QLatin1String("Date"))
        return locale.toString(m_preparedAt.date(), QLocale::ShortFormat);
    if (name == QLatin1String("Time"))
        return locale.toString(m_preparedAt.time(), QStringLiteral("HH:mm:ss"));
    const QRegularExpressionMatch sum = sumPattern().match(name);
    if (sum.hasMatch()) {
        const int field = m_data.fieldIndex(sum.captured(1));
        double total = 0;
        for (int row = rows.first; row <= rows.last; ++row)
            total += m_data.value(row, field).toDouble();
        return total;
    }
    return m_data.value(rows.last, name);
}

QVector<ChartBar> ReportBuilder::bars(const ReportObject &object) const
{
    QVector<ChartBar> values;
    const int label = m_data.fieldIndex(object.labelField);
    const int value = m_data.fieldIndex(object.valueField);
    for (int row = 0; row < m_data.rowCount(); ++row)
        values << ChartBar{m_data.value(row, label).toString(), m_data.value(row, value).toDouble(), 0};
    return ChartBars::select(values);
}
