/*
 * Writes the export as CSV through CsvWriter. open writes the header row, and add turns each entry
 * into fields and one row. After the first short write every later row is skipped, and close
 * reports the failure.
 */
#include "EntryCsvFile.h"

#include "DisplayFormat.h"

EntryCsvFile::EntryCsvFile(CsvWriter csv) : m_csv(std::move(csv)) {}

bool EntryCsvFile::open(const QString &path, const QStringList &titles)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    write(titles);
    return !m_failed;
}

QStringList EntryCsvFile::fields(const ExportedEntry &entry) const
{
    // hours() is already rounded to two decimals, and m_csv.number writes it with the CSV's
    // decimal mark.
    const auto hours = entry.hours();
    // The length is passed to hoursMinutes as a fraction of a day: 90 minutes give 90 / 1440 =
    // 0.0625.
    return {entry.user,
            entry.dateText,
            entry.dayName,
            entry.from,
            entry.to,
            entry.minutes ? DisplayFormat::hoursMinutes(*entry.minutes / (24.0 * 60)) : QString(),
            hours ? m_csv.number(*hours, 2) : QString(),
            entry.customer,
            entry.project,
            entry.code,
            entry.activity,
            entry.counted,
            entry.remark};
}

void EntryCsvFile::add(const ExportedEntry &entry)
{
    write(fields(entry));
}

void EntryCsvFile::write(const QStringList &fields)
{
    if (m_failed)
        return;
    const QByteArray row = m_csv.row(fields);
    // A write of fewer bytes than the row holds marks the file as failed.
    m_failed = m_file.write(row) != row.size();
}

bool EntryCsvFile::close()
{
    if (!m_file.isOpen())
        return false;
    // The buffer's last part reaches the disk here: a full disk shows now at the latest.
    const bool flushed = m_file.flush();
    m_file.close();
    return flushed && !m_failed && m_file.error() == QFileDevice::NoError;
}
