#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

class QLocale;

// Writes rows of a CSV file as spreadsheet programs and Python's csv module read them: UTF-8 without a byte order
// mark, CR LF after every row, and a field between double quotes (its quotes doubled) when it holds the separator,
// a double quote, CR or LF. A field is otherwise written as it is, so every value reads back unchanged.
class CsvWriter
{
public:
    CsvWriter(QChar separator, QChar decimalMark);

    // The separator and decimal mark that the spreadsheet programs of `locale` expect: where the decimal mark is a
    // comma, the separator is ";", elsewhere ",".
    static CsvWriter forLocale(const QLocale &locale);

    QChar separator() const { return m_separator; }
    QChar decimalMark() const { return m_decimalMark; }

    // One field as it stands in the file.
    QString field(const QString &value) const;
    // One row, its line end included, as UTF-8.
    QByteArray row(const QStringList &fields) const;
    // `value` with `decimals` digits after the decimal mark, without thousands separators.
    QString number(double value, int decimals) const;

private:
    QChar m_separator;
    QChar m_decimalMark;
};
