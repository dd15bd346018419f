/*
 * Reads the shipped translation rows from a resource once, on first use, and answers lookups
 * against them.
 */
#include "ShippedTranslations.h"

#include "TranslationFile.h"
#include "TranslationTable.h"

#include <QFile>

namespace {

TranslationTable readShippedTable()
{
    TranslationTable table;
    QFile file(QStringLiteral(":/db/translations.tsv"));
    TranslationFile rows;
    QString error;
    // A missing or unparsable resource leaves the table empty, so translate() returns each Dutch
    // text unchanged.
    if (file.open(QIODevice::ReadOnly) && TranslationFile::parse(file.readAll(), rows, error))
        table.load(int(rows.languages.size()), rows.rows);
    return table;
}

} // namespace

const TranslationTable &ShippedTranslations::table()
{
    static const TranslationTable table = readShippedTable();
    return table;
}

QString ShippedTranslations::translate(const QString &text, int language)
{
    // The text is looked up in language 1, the Dutch column.
    const QString translated = table().translate(text, 1, language);
    return translated == TranslationTable::Missing ? text : translated;
}
