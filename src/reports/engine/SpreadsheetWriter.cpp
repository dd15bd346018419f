/*
 * Renders a prepared report into one worksheet. write sets up an A4 page, the margins and column
 * widths from SpreadsheetColumns, then passes each page's bands to writeBand. writeBand groups a
 * band's items into rows by rounded top, colours rows covered by gradients and writes numbers,
 * texts or chart pictures into each item's column. m_row is the shared row cursor: each written
 * row advances it, and write records it at each page start as a page break. format keeps one
 * lxw_format per distinct fill and object styling.
 */
#include "SpreadsheetWriter.h"

#include "ChartPainter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <map>
#include <vector>
#include <xlsxwriter.h>

namespace {

// 72 points to the inch, 25.4 mm to the inch.
constexpr double PointsPerMm = 72 / 25.4;
// Spreadsheet column widths count characters of the default font, about 1.9 mm each.
constexpr double MmPerCharacter = 1.9;
constexpr int ChartDpi = 150;
constexpr unsigned A4Paper = 9;

quint32 rgb(const QColor &color)
{
    // Drops the alpha byte, leaving 0xRRGGBB.
    return quint32(color.rgb() & 0xFFFFFF);
}

} // namespace

// The columns are worked out once, from every band of the report, before anything is written.
SpreadsheetWriter::SpreadsheetWriter(const PreparedReport &report) : m_report(report), m_columns(report) {}

bool SpreadsheetWriter::write(const QString &path, const std::function<void(int done, int total)> &progress)
{
    m_workbook = workbook_new(QFile::encodeName(path).constData());
    if (!m_workbook)
        return false;
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    if (!m_sheet) {
        // The workbook is closed before giving up, so the library releases it.
        workbook_close(m_workbook);
        return false;
    }
    worksheet_set_paper(m_sheet, A4Paper);
    worksheet_set_portrait(m_sheet);
    // Millimetres to inches: a 10 mm margin becomes about 0.39 inches on every side.
    const double marginInches = m_report.definition->margin / 25.4;
    worksheet_set_margins(m_sheet, marginInches, marginInches, marginInches, marginInches);
    // One page wide when printed, with no limit on the number of pages tall.
    worksheet_fit_to_pages(m_sheet, 1, 0);
    worksheet_gridlines(m_sheet, LXW_HIDE_ALL_GRIDLINES);
    for (int c = 0; c < m_columns.count(); ++c)
        worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), qMax(1.0, m_columns.width(c) / MmPerCharacter),
                             nullptr);

    std::vector<lxw_row_t> breaks;
    for (int page = 0; page < m_report.pageCount(); ++page) {
        // A break goes before the first row of every page after the first; breaks past
        // LXW_BREAKS_MAX are dropped.
        if (page > 0 && breaks.size() < LXW_BREAKS_MAX)
            breaks.push_back(lxw_row_t(m_row));
        for (const BandInstance &band : m_report.pageBands(page))
            writeBand(band, page);
        if (progress)
            progress(page + 1, m_report.pageCount());
    }
    // The break list ends with 0, and it is only handed over when it holds at least one real
    // break.
    breaks.push_back(0);
    if (breaks.size() > 1)
        worksheet_set_h_pagebreaks(m_sheet, breaks.data());
    return workbook_close(m_workbook) == LXW_NO_ERROR;
}

void SpreadsheetWriter::writeBand(const BandInstance &band, int page)
{
    // The rows of a band: one per distinct top of its texts and charts, in order.
    std::map<double, QVector<const PlacedItem *>> rows;
    // Gradients give no cells of their own but colour the rows they cover; lines are left out
    // altogether.
    QVector<const PlacedItem *> fills;
    for (const PlacedItem &item : band.items) {
        if (item.object->kind == ReportObject::Kind::Gradient)
            fills << &item;
        else if (item.object->kind != ReportObject::Kind::Line)
            rows[SpreadsheetColumns::rounded(item.rect.top())] << &item;
    }
    for (const auto &[top, items] : rows) {
        QColor fill;
        // A row takes the colour of the last gradient whose rounded top-to-bottom span holds the
        // row's top, bottom excluded.
        for (const PlacedItem *gradient : std::as_const(fills))
            if (top >= SpreadsheetColumns::rounded(gradient->rect.top()) &&
                top < SpreadsheetColumns::rounded(gradient->rect.bottom()))
                fill = gradient->object->middleColor;
        if (fill.isValid()) {
            lxw_format *blank = format(nullptr, fill);
            const double right = SpreadsheetColumns::rounded(fills.first()->rect.right());
            // Blank filled cells cover every column that starts left of the first gradient's right
            // edge.
            for (int c = 0; c < m_columns.count() && m_columns.left(c) < right; ++c)
                worksheet_write_blank(m_sheet, lxw_row_t(m_row), lxw_col_t(c), blank);
        }
        for (const PlacedItem *item : items) {
            if (item->object->kind == ReportObject::Kind::Chart) {
                writeChart(*item);
                continue;
            }
            const lxw_row_t row = lxw_row_t(m_row);
            const lxw_col_t col = lxw_col_t(m_columns.column(*item));
            lxw_format *cellFormat = format(item->object, fill);
            // A double value goes in as a number, so the number format of its object applies in
            // the spreadsheet.
            if (item->value.typeId() == QMetaType::Double) {
                worksheet_write_number(m_sheet, row, col, item->value.toDouble(), cellFormat);
            } else {
                // The whole text: a wrapping cell breaks it at its own width, and the spreadsheet program
                // makes the row as tall as that needs.
                const QString text = m_report.cellText(*item, page);
                if (!text.isEmpty())
                    worksheet_write_string(m_sheet, row, col, text.toUtf8().constData(), cellFormat);
            }
        }
        // All items of one rounded top share a single row, charts included.
        ++m_row;
    }
}

void SpreadsheetWriter::writeChart(const PlacedItem &item)
{
    const double dotsPerMm = ChartDpi / 25.4;
    // At 150 dpi a millimetre is about 5.9 pixels: a 100 × 50 mm chart becomes 591 × 295 pixels.
    QImage image(qRound(item.rect.width() * dotsPerMm), qRound(item.rect.height() * dotsPerMm), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    {
        // The painter is scoped so that painting is finished before the image is saved.
        QPainter painter(&image);
        ChartPainter::paint(painter, QRectF(QPointF(0, 0), image.size()), item.bars, dotsPerMm);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    m_images << png;
    // The row is made as tall as the chart, in points: 50 mm gives about 141.7 points.
    worksheet_set_row(m_sheet, lxw_row_t(m_row), item.rect.height() * PointsPerMm, nullptr);
    worksheet_insert_image_buffer(m_sheet, lxw_row_t(m_row), lxw_col_t(m_columns.column(item)),
                                  reinterpret_cast<const unsigned char *>(m_images.last().constData()),
                                  size_t(m_images.last().size()));
}

lxw_format *SpreadsheetWriter::format(const ReportObject *object, const QColor &fill)
{
    // The key starts with the fill colour or "-". Blank fill cells have no object, so they are
    // keyed by their fill alone. Text cells add their font, colour, alignment, number format and
    // wrapping.
    QString key = fill.isValid() ? fill.name() : QStringLiteral("-");
    if (object)
        key += QStringLiteral("|%1|%2|%3|%4|%5|%6|%7")
                   .arg(object->font.family)
                   .arg(object->font.pointSize)
                   .arg(object->font.bold)
                   .arg(object->color.name())
                   .arg(int(object->alignment & Qt::AlignHorizontal_Mask))
                   .arg(int(object->format))
                   .arg(object->wordWrap);
    // An unknown key yields a null pointer, which falls through to making a new format.
    if (lxw_format *existing = m_formats.value(key))
        return existing;
    lxw_format *created = workbook_add_format(m_workbook);
    if (fill.isValid()) {
        format_set_pattern(created, LXW_PATTERN_SOLID);
        format_set_bg_color(created, rgb(fill));
    }
    if (object) {
        format_set_font_name(created, object->font.family.toUtf8().constData());
        format_set_font_size(created, object->font.pointSize);
        if (object->font.bold)
            format_set_bold(created);
        format_set_font_color(created, rgb(object->color));
        // Only right alignment is set; any other text keeps the spreadsheet's default.
        if (object->alignment & Qt::AlignRight)
            format_set_align(created, LXW_ALIGN_RIGHT);
        if (object->format == DisplayFormat::Kind::HoursMinutes)
            format_set_num_format(created, "[h]:mm");
        else if (object->format == DisplayFormat::Kind::Decimal)
            format_set_num_format(created, "#,##0.00");
        else if (object->format == DisplayFormat::Kind::Money)
            format_set_num_format(created, "\"€ \"#,##0.00");
        if (object->wordWrap)
            format_set_text_wrap(created);
        // Top alignment keeps the cells of one row level when a wrapped neighbour makes the row
        // taller.
        format_set_align(created, LXW_ALIGN_VERTICAL_TOP);
    }
    m_formats.insert(key, created);
    return created;
}
