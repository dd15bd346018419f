#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes a table as a spreadsheet (.xlsx) row by row, holding no more than one row in memory, so that a table of
// a million rows is written as it is read: a header row of titles in bold, frozen above the rows, and typed cells
// below it. A table longer than a sheet goes on in the next sheet, under the same header.
class SpreadsheetTable
{
public:
    enum class Kind {
        Text,     // a QString, always written as text, never read as a formula
        Date,     // a QDate, shown as dd-mm-yyyy; a value that is no date is written as text
        Duration, // minutes (int), shown as hours and minutes, [h]:mm
        Decimal,  // a double, shown with two decimals
    };
    struct Column
    {
        QString title;
        Kind kind = Kind::Text;
        double width = 12; // in characters
    };

    // The rows of one sheet below its header, at most, as the xlsx format allows.
    static constexpr int MaxRowsPerSheet = 1048576 - 1;

    explicit SpreadsheetTable(QVector<Column> columns, int rowsPerSheet = MaxRowsPerSheet);
    ~SpreadsheetTable();
    SpreadsheetTable(const SpreadsheetTable &) = delete;
    SpreadsheetTable &operator=(const SpreadsheetTable &) = delete;

    // Begins the file at `path`; false when it cannot be made.
    bool open(const QString &path);
    // One row, a value per column; an empty value leaves its cell empty. False when it cannot be written.
    bool addRow(const QVector<QVariant> &values);
    // Completes the file; false when any part of it could not be written.
    bool close();

private:
    bool addSheet();

    QVector<Column> m_columns;
    int m_rowsPerSheet;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    int m_sheets = 0;
    int m_row = 0; // the next row of the sheet, 0 being the header
    bool m_failed = false;
    lxw_format *m_title = nullptr;
    lxw_format *m_text = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_duration = nullptr;
    lxw_format *m_decimal = nullptr;
};
