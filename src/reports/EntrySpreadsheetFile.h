#pragma once

#include "EntryFile.h"
#include "SpreadsheetTable.h"

#include <memory>

// The entries as a spreadsheet with typed cells: the day as a date, the length as a duration and as a number of
// hours.
class EntrySpreadsheetFile : public EntryFile
{
public:
    // `rowsPerSheet`: entries on one sheet before the next sheet begins.
    explicit EntrySpreadsheetFile(int rowsPerSheet = SpreadsheetTable::MaxRowsPerSheet);

    bool open(const QString &path, const QStringList &titles) override;
    void add(const ExportedEntry &entry) override;
    bool close() override;

private:
    int m_rowsPerSheet;
    std::unique_ptr<SpreadsheetTable> m_table;
    QVector<QVariant> m_values;
};
