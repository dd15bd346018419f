#pragma once

#include "CsvWriter.h"
#include "EntryFile.h"

#include <QFile>

// The entries as CSV: every value as the program shows it, the length as hours and minutes and as hours with the
// decimal mark of the CSV's format.
class EntryCsvFile : public EntryFile
{
public:
    explicit EntryCsvFile(CsvWriter csv);

    bool open(const QString &path, const QStringList &titles) override;
    void add(const ExportedEntry &entry) override;
    bool close() override;

    // The fields of an entry's row, in the order of the titles.
    QStringList fields(const ExportedEntry &entry) const;

private:
    void write(const QStringList &fields);

    CsvWriter m_csv;
    QFile m_file;
    bool m_failed = false;
};
