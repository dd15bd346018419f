#pragma once

#include "PreparedReport.h"
#include "SpreadsheetColumns.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVector>
#include <functional>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes a prepared report as a spreadsheet, page by page: every band instance gives one row per distinct
// top of its texts, each text object goes to the column of the edge it is aligned to (SpreadsheetColumns),
// values keep their types.
class SpreadsheetWriter
{
public:
    explicit SpreadsheetWriter(const PreparedReport &report);

    // `progress` is told after every page.
    bool write(const QString &path, const std::function<void(int done, int total)> &progress = {});

private:
    void writeBand(const BandInstance &band, int page);
    void writeChart(const PlacedItem &item);
    lxw_format *format(const ReportObject *object, const QColor &fill);

    const PreparedReport &m_report;
    SpreadsheetColumns m_columns;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    int m_row = 0;
    QHash<QString, lxw_format *> m_formats;
    QList<QByteArray> m_images; // kept until the workbook is closed
};
