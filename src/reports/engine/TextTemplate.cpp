/*
 * Parses a text object's template once into literal and placeholder parts, then fills it for any
 * range of rows. The constructor splits the text at each bracketed name. It resolves fields and
 * sums to field indexes and turns [Date] and [Time] into fixed texts. fill walks the parts in
 * order and appends literals, page placeholders as written, and formatted values. The constructor
 * decides whether the whole template is one placeholder, so that fill can hand back that
 * placeholder's raw value.
 */
#include "TextTemplate.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

const QRegularExpression &placeholderPattern()
{
    // A name in square brackets that holds no bracket itself: "Total: [SUM(Hours)] h" gives one
    // match, with "SUM(Hours)" as its name.
    static const QRegularExpression pattern(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    return pattern;
}

const QRegularExpression &sumPattern()
{
    // Matches the whole name only: "SUM(Hours)" sums the field Hours, while "XSUM(Hours)" is
    // looked up as a plain field name.
    static const QRegularExpression pattern(QStringLiteral("^SUM\\((.+)\\)$"));
    return pattern;
}

bool isPagePlaceholder(const QString &name)
{
    return name == QLatin1String("Page") || name == QLatin1String("TotalPages#");
}

bool isMomentPlaceholder(const QString &name)
{
    return name == QLatin1String("Date") || name == QLatin1String("Time");
}

} // namespace

TextTemplate::TextTemplate(const QString &text, DisplayFormat::Kind format, const ReportDataset &data,
                           const QDateTime &preparedAt)
    : m_format(format)
{
    // The date as the interface's language writes it: the program makes that language's locale the default.
    // The machine's own locale may be another, or the C locale, which writes English month names.
    const QLocale locale;
    // End of the previous match; the text between it and the next match becomes a literal, so
    // "a[X]b" gives Literal "a", Field X, Literal "b".
    qsizetype last = 0;
    auto matches = placeholderPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart() > last)
            m_parts << Part{Part::Kind::Literal, text.mid(last, match.capturedStart() - last), {}, -1};
        const QString name = match.captured(1);
        Part part;
        if (isPagePlaceholder(name)) {
            part.kind = Part::Kind::Page;
            // Kept as written, "[Page]" for example, and the template is marked page dependent, so
            // that the text can be completed per page later.
            part.text = match.captured(0);
            m_pageDependent = true;
        } else if (isMomentPlaceholder(name)) {
            part.kind = Part::Kind::Fixed;
            // Formatted once here, so every fill of this template shows the same moment of
            // preparation.
            part.fixed = name == QLatin1String("Date") ? locale.toString(preparedAt.date(), QLocale::ShortFormat)
                                                       : locale.toString(preparedAt.time(), QStringLiteral("HH:mm:ss"));
            part.text = DisplayFormat::apply(format, part.fixed);
        } else {
            const QRegularExpressionMatch sum = sumPattern().match(name);
            part.kind = sum.hasMatch() ? Part::Kind::Sum : Part::Kind::Field;
            // The name without SUM( ) is looked up once, so filling a row needs no lookup by name.
            part.field = data.fieldIndex(sum.hasMatch() ? sum.captured(1) : name);
        }
        m_parts << part;
        // Set again at every match, so only the last match decides; it is true only when that
        // match spans the whole text, which no template with a literal or a second placeholder can
        // meet.
        m_single = match.capturedStart() == 0 && match.capturedLength() == text.size();
        last = match.capturedEnd();
    }
    if (last < text.size())
        m_parts << Part{Part::Kind::Literal, text.mid(last), {}, -1};
}

QVariant TextTemplate::value(const Part &part, const ReportDataset &data, int first, int last) const
{
    switch (part.kind) {
    case Part::Kind::Field:
        // A field shows the current row, which is the last of the range.
        return data.value(last, part.field);
    case Part::Kind::Sum: {
        double total = 0;
        for (int row = first; row <= last; ++row)
            total += data.value(row, part.field).toDouble();
        return total;
    }
    case Part::Kind::Fixed:
        return part.fixed;
    case Part::Kind::Literal:
    case Part::Kind::Page:
        break;
    }
    return QVariant();
}

TextTemplate::Filled TextTemplate::fill(const ReportDataset &data, int first, int last) const
{
    Filled filled;
    filled.pageDependent = m_pageDependent;
    for (const Part &part : m_parts) {
        switch (part.kind) {
        case Part::Kind::Literal:
        case Part::Kind::Page:
            filled.text += part.text;
            break;
        case Part::Kind::Fixed:
            filled.text += part.text;
            // Keeps the unformatted text, so a template of only [Date] passes on the date as the
            // locale wrote it.
            filled.single = part.fixed;
            break;
        case Part::Kind::Field:
        case Part::Kind::Sum:
            // The raw value goes to single and its formatted text to the output; with several
            // placeholders, single ends up holding the last one's value.
            filled.single = value(part, data, first, last);
            filled.text += DisplayFormat::apply(m_format, filled.single);
            break;
        }
    }
    // Only a template that is exactly one placeholder keeps the raw value; otherwise the caller
    // gets an invalid one.
    if (!m_single)
        filled.single = QVariant();
    return filled;
}
