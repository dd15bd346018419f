/*
 * Streams rows into an xlsx workbook through libxlsxwriter. open creates the workbook, its cell
 * formats and the first sheet, and addRow writes typed cells. When a sheet is full, addRow starts
 * a new one with the same header. close writes the file. Any failed write sets m_failed, after
 * which addRow refuses and close reports false. The calls must come as open, then addRow any
 * number of times, then close.
 */
#include "SpreadsheetTable.h"

#include <QDate>
#include <QFile>
#include <xlsxwriter.h>

namespace {

// The longest text a spreadsheet cell holds; a longer text is cut there rather than lost with its row.
constexpr int LongestCellText = 32767;

QByteArray cellText(const QString &text)
{
    // The cut is made in UTF-16 units before encoding, at LongestCellText.
    return text.left(LongestCellText).toUtf8();
}

} // namespace

SpreadsheetTable::SpreadsheetTable(QVector<Column> columns, int rowsPerSheet)
    : m_columns(std::move(columns)), m_rowsPerSheet(qBound(1, rowsPerSheet, MaxRowsPerSheet))
{
}

SpreadsheetTable::~SpreadsheetTable()
{
    // A table left unfinished frees what the library holds without writing its file.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

bool SpreadsheetTable::open(const QString &path)
{
    // Each row goes to a temporary file as soon as the next one begins, instead of staying in memory.
    lxw_workbook_options options{};
    // In constant-memory mode each row must be complete before the next begins, which addRow's
    // row-by-row writing keeps.
    options.constant_memory = LXW_TRUE;
    m_workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!m_workbook)
        return false;
    m_title = workbook_add_format(m_workbook);
    format_set_bold(m_title);
    format_set_align(m_title, LXW_ALIGN_VERTICAL_TOP);
    m_text = workbook_add_format(m_workbook);
    format_set_align(m_text, LXW_ALIGN_VERTICAL_TOP);
    m_date = workbook_add_format(m_workbook);
    format_set_num_format(m_date, "dd-mm-yyyy");
    format_set_align(m_date, LXW_ALIGN_VERTICAL_TOP);
    m_duration = workbook_add_format(m_workbook);
    format_set_num_format(m_duration, "[h]:mm");
    format_set_align(m_duration, LXW_ALIGN_VERTICAL_TOP);
    m_decimal = workbook_add_format(m_workbook);
    format_set_num_format(m_decimal, "0.00");
    format_set_align(m_decimal, LXW_ALIGN_VERTICAL_TOP);
    // open succeeds only when the first sheet and its header could also be written.
    return addSheet();
}

bool SpreadsheetTable::addSheet()
{
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    if (!m_sheet) {
        m_failed = true;
        return false;
    }
    ++m_sheets;
    m_row = 0;
    // Freezes the header row so it stays in view while scrolling.
    worksheet_freeze_panes(m_sheet, 1, 0);
    for (int c = 0; c < m_columns.size(); ++c) {
        worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), m_columns[c].width, nullptr);
        if (worksheet_write_string(m_sheet, 0, lxw_col_t(c), cellText(m_columns[c].title).constData(), m_title) !=
            LXW_NO_ERROR)
            m_failed = true;
    }
    // Data rows start below the header at row 1.
    m_row = 1;
    return !m_failed;
}

bool SpreadsheetTable::addRow(const QVector<QVariant> &values)
{
    if (!m_workbook || m_failed)
        return false;
    // m_row counts the header as row 0, so the sheet is full once m_row passes m_rowsPerSheet:
    // with 2 rows per sheet, rows 1 and 2 are written and the third row starts a new sheet.
    if (m_row > m_rowsPerSheet && !addSheet())
        return false;
    const lxw_row_t row = lxw_row_t(m_row);
    for (int c = 0; c < m_columns.size() && c < values.size(); ++c) {
        const QVariant &value = values[c];
        if (value.isNull())
            continue;
        const lxw_col_t col = lxw_col_t(c);
        lxw_error written = LXW_NO_ERROR;
        switch (m_columns[c].kind) {
        case Kind::Date:
            if (value.typeId() == QMetaType::QDate && value.toDate().isValid()) {
                const QDate date = value.toDate();
                lxw_datetime day{date.year(), date.month(), date.day(), 0, 0, 0};
                written = worksheet_write_datetime(m_sheet, row, col, &day, m_date);
            } else {
                written = worksheet_write_string(m_sheet, row, col, cellText(value.toString()).constData(), m_text);
            }
            break;
        case Kind::Duration:
            // Spreadsheet times are fractions of a day, so minutes are divided by 1440: 90 minutes
            // becomes 0.0625, shown as 1:30.
            written = worksheet_write_number(m_sheet, row, col, value.toDouble() / (24 * 60), m_duration);
            break;
        case Kind::Decimal:
            written = worksheet_write_number(m_sheet, row, col, value.toDouble(), m_decimal);
            break;
        case Kind::Text: {
            const QString text = value.toString();
            // An empty text leaves the cell unwritten, like a null value.
            if (!text.isEmpty())
                written = worksheet_write_string(m_sheet, row, col, cellText(text).constData(), m_text);
            break;
        }
        }
        if (written != LXW_NO_ERROR)
            m_failed = true;
    }
    // The row advances even when `values` holds fewer values than there are columns; the missing
    // cells stay empty.
    ++m_row;
    return !m_failed;
}

bool SpreadsheetTable::close()
{
    if (!m_workbook)
        return false;
    const bool closed = workbook_close(m_workbook) == LXW_NO_ERROR;
    // workbook_close also frees the workbook. Clearing the pointer keeps the destructor from
    // freeing it again and makes a second close return false.
    m_workbook = nullptr;
    return closed && !m_failed;
}
