#pragma once

#include "DisplayFormat.h"
#include "ReportDataset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

// The template of a text object, read once per report: literal parts and placeholders, each field resolved to
// its index in the rows. [Field] is the field's value of the current row, [SUM(Field)] the sum of the field over
// a range of rows, [Date] and [Time] the moment of preparation; [Page] and [TotalPages#] stay in the text, to
// be filled in per page.
class TextTemplate
{
public:
    TextTemplate(const QString &text, DisplayFormat::Kind format, const ReportDataset &data,
                 const QDateTime &preparedAt);

    struct Filled
    {
        QString text;
        // The value when the template is one placeholder and nothing else; else invalid.
        QVariant single;
        bool pageDependent = false;
    };
    // The text filled from rows [first, last]: the current row is `last`, sums run over all of them.
    Filled fill(const ReportDataset &data, int first, int last) const;

private:
    struct Part
    {
        enum class Kind { Literal, Field, Sum, Fixed, Page };
        Kind kind = Kind::Literal;
        QString text; // the literal, the fixed value's text, or the page placeholder as written
        QVariant fixed;
        int field = -1;
    };

    QVariant value(const Part &part, const ReportDataset &data, int first, int last) const;

    DisplayFormat::Kind m_format;
    QVector<Part> m_parts;
    bool m_single = false; // one placeholder and nothing else
    bool m_pageDependent = false;
};
