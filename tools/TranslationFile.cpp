/*
 * Parses the tab-separated translation text into the language names of its first line and one row
 * of unescaped cells for each further line. Parsing stops at the first malformed line with a
 * message that names it by its one-based line number. The text is decoded as UTF-8 and stripped of
 * carriage returns and trailing empty lines. Each row is then checked for a cell count equal to
 * the header's, for empty cells and for a repeated first-column text.
 */
#include "TranslationFile.h"

#include <QSet>

namespace {

// Only a backslash before t, n or another backslash is an escape, and both characters are
// consumed; any other backslash, including one that ends the cell, is kept as it stands. Example:
// the four characters a, backslash, t, b give a, tab, b.
QString unescape(const QString &cell)
{
    QString text;
    text.reserve(cell.size());
    for (int i = 0; i < cell.size(); ++i) {
        if (cell[i] == QLatin1Char('\\') && i + 1 < cell.size()) {
            const QChar next = cell[i + 1];
            if (next == QLatin1Char('t') || next == QLatin1Char('n') || next == QLatin1Char('\\')) {
                text += next == QLatin1Char('t')   ? QLatin1Char('\t')
                        : next == QLatin1Char('n') ? QLatin1Char('\n')
                                                   : QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        text += cell[i];
    }
    return text;
}

} // namespace

bool TranslationFile::parse(const QByteArray &content, TranslationFile &file, QString &error)
{
    // Reset first so nothing from an earlier parse survives; on failure, `file` still holds the
    // rows read before the fault.
    file = TranslationFile();
    QString text = QString::fromUtf8(content);
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Removing trailing empty lines lets the file end in one or more line breaks without an empty
    // row being read as a short line.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        error = QStringLiteral("the translation file is empty");
        return false;
    }

    file.languages = lines.first().split(QLatin1Char('\t'));
    const int columns = int(file.languages.size());
    if (columns > MaxLanguages) {
        error = QStringLiteral("the translation file has %1 languages; at most %2 are allowed")
                    .arg(columns)
                    .arg(MaxLanguages);
        return false;
    }
    QSet<QString> seen;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        if (cells.size() != columns) {
            // i + 1 is the line number as an editor shows it, since index 0 is the header line.
            error = QStringLiteral("line %1 has %2 cells instead of %3").arg(i + 1).arg(cells.size()).arg(columns);
            return false;
        }
        QStringList row;
        for (const QString &cell : cells) {
            if (cell.isEmpty()) {
                error = QStringLiteral("line %1 has an empty cell").arg(i + 1);
                return false;
            }
            row.append(unescape(cell));
        }
        // Uniqueness is checked only on the first column and after unescaping, so the other
        // languages may repeat texts freely.
        if (seen.contains(row.first())) {
            error = QStringLiteral("line %1 repeats the text \"%2\"").arg(i + 1).arg(row.first());
            return false;
        }
        seen.insert(row.first());
        file.rows.append(row);
    }
    return true;
}
