/*
 * Quotes fields, joins them into rows, and writes numbers with the writer's decimal mark.
 */
#include "CsvWriter.h"

#include <QLocale>

CsvWriter::CsvWriter(QChar separator, QChar decimalMark) : m_separator(separator), m_decimalMark(decimalMark) {}

CsvWriter CsvWriter::forLocale(const QLocale &locale)
{
    const QString mark = locale.decimalPoint();
    // Only a comma decimal mark selects ";" and ","; every other locale gets "," and ".".
    if (mark == QLatin1String(","))
        return CsvWriter(QLatin1Char(';'), QLatin1Char(','));
    return CsvWriter(QLatin1Char(','), QLatin1Char('.'));
}

QString CsvWriter::field(const QString &value) const
{
    const bool quoted = value.contains(m_separator) || value.contains(QLatin1Char('"')) ||
                        value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
    if (!quoted)
        return value;
    QString doubled = value;
    // A value a"b is written as "a""b", between quotes.
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray CsvWriter::row(const QStringList &fields) const
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += m_separator;
        line += field(fields[i]);
    }
    line += QLatin1String("\r\n");
    return line.toUtf8();
}

QString CsvWriter::number(double value, int decimals) const
{
    // QString::number with 'f' writes a "." and no grouping, so replacing "." changes only the
    // decimal point: 1234.5 with 2 decimals and "," gives 1234,50.
    QString text = QString::number(value, 'f', decimals);
    text.replace(QLatin1Char('.'), m_decimalMark);
    return text;
}
