#pragma once

#include "ChartBars.h"
#include "ReportDataset.h"
#include "ReportDefinition.h"
#include "TextMeasurer.h"
#include "TextTemplate.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

// One object of a band instance with its content filled in and measured.
struct PlacedItem
{
    const ReportObject *object = nullptr;
    QRectF rect;       // millimetres from the left margin and the top of the band instance
    QStringList lines; // the text as painted, broken into lines; may hold [Page] and [TotalPages#]
    // The value for typed outputs: a number when the object shows a field in a number format, else the whole
    // text, not broken into lines (of a piece of a cut row: its part of the text).
    QVariant value;
    QVector<ChartBar> bars;
    bool pageDependent = false;
};

// A band as printed once: for the title, an opening band, a group header or footer, a detail row, the page
// footer.
struct BandInstance
{
    enum class Kind { Title, Opening, GroupHeader, Detail, GroupFooter, PageFooter };

    Kind kind = Kind::Detail;
    int level = -1; // the group level of group headers and footers
    double height = 0;
    QVector<PlacedItem> items;
};

// A band instance as a prepared report keeps it: which band, filled from which rows, and how high it is.
struct PreparedBand
{
    BandInstance::Kind kind = BandInstance::Kind::Detail;
    qint16 index = -1;   // the group level of group headers and footers, the number of an opening band
    qint16 piece = -1;   // of a detail row cut into pieces: which piece; else -1
    quint32 blanked = 0; // bit n: object n is left blank as a repeated value
    int firstRow = 0;    // the rows it is filled from: the current row is `lastRow`, sums run over all of them
    int lastRow = 0;
    double height = 0;
};

// Fills the objects of band instances from the rows: texts from their templates, read once, measured and
// broken into lines; charts from all rows. It owns the rows, so that a prepared report can fill its bands
// whenever a page is painted or written.
class BandFiller
{
public:
    BandFiller(std::shared_ptr<const ReportDefinition> definition, ReportDataset data, const QDateTime &preparedAt);

    const ReportDefinition &definition() const { return *m_definition; }
    const ReportDataset &data() const { return m_data; }
    const TextMeasurer &measurer() const { return m_measurer; }

    const ReportBand &band(BandInstance::Kind kind, int index) const;
    // The instance with every object filled in; of a piece of a cut row, that piece.
    BandInstance instance(const PreparedBand &prepared) const;
    // The height of the instance when whole; only texts that wrap are measured.
    double height(const PreparedBand &prepared) const;
    // The text of a text object filled from rows [first, last].
    QString text(const ReportObject &object, int first, int last) const;
    // The height above which a detail row is cut into pieces: room is left for the group headers that are
    // kept together with a row on its page.
    double pieceLimit() const;
    // A detail row taller than fits on a page, cut between the lines of its texts into pieces that fit; a row
    // that fits stays whole.
    QVector<BandInstance> pieces(const BandInstance &band) const;

private:
    PlacedItem textItem(const ReportObject &object, const PreparedBand &prepared, bool blank) const;
    QVector<ChartBar> bars(const ReportObject &object) const;
    const TextTemplate &compiled(const ReportObject &object) const;

    std::shared_ptr<const ReportDefinition> m_definition;
    ReportDataset m_data;
    TextMeasurer m_measurer;
    QHash<const ReportObject *, TextTemplate> m_templates;
};
