/*
 * Copies a database file onto a ServerTarget. SourceFile opens the file read-only, lists its
 * tables and columns, and refuses a file without the translation table and its SeqNr key. copyInto
 * creates the program's schema and a translation table with the file's language columns, and
 * checks that every table and column of the file exists on the server. It then sets each table's
 * next key from sqlite_sequence and copies the rows between beginRows and finish. copy runs all of
 * this, the opening of the file included, inside the target's attempt, which turns a failure into
 * the error text.
 */
#include "DatabaseCopier.h"

#include "ReadOnlyDatabase.h"
#include "ServerTarget.h"
#include "ToolError.h"
#include "ToolSql.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

const QString TranslationTable = QStringLiteral("app_lang");
const QString TranslationKey = QStringLiteral("SeqNr");
// Older files could hold a link pair twice; the server's link tables hold each pair once.
const QStringList LinkTables{QStringLiteral("gebruikers_klanten"), QStringLiteral("klanten_projecten"),
                             QStringLiteral("projecten_activiteiten")};

QStringList columnsOf(const QSqlRecord &record)
{
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    return names;
}

// Wraps each name in the quote character and joins them with commas, so a and b with '"' give "a",
// "b"; double quotes serve the SQLite select and backticks the server's insert.
QString quotedList(const QStringList &names, QChar quote)
{
    QStringList quotedNames;
    for (const QString &name : names)
        quotedNames.append(quote + name + quote);
    return quotedNames.join(QStringLiteral(", "));
}

// The database file, opened read-only for as long as it lives.
class SourceFile
{
public:
    explicit SourceFile(const QString &path) : m_file(path)
    {
        const QSqlDatabase db = database();
        for (const QString &table : db.tables())
            if (!table.startsWith(QLatin1String("sqlite_")))
                m_columns.insert(table, columnsOf(db.record(table)));
        // A file without app_lang, or whose app_lang lacks SeqNr, is refused before anything is
        // made on the server.
        if (!m_columns.contains(TranslationTable) || !m_columns[TranslationTable].contains(TranslationKey))
            throw ToolError(QStringLiteral("%1 is no database of the program: it has no translation table").arg(path));
    }

    QSqlDatabase database() const { return m_file.database(); }
    // The tables of the program in the file and their columns (SQLite's own tables left out).
    const QHash<QString, QStringList> &tables() const { return m_columns; }

    // The highest key SQLite ever handed out for each table, deleted rows included.
    QHash<QString, qint64> highestKeys() const
    {
        QHash<QString, qint64> keys;
        QSqlQuery query(database());
        // A file whose tables never handed out a key has no sqlite_sequence.
        if (query.exec(QStringLiteral("select name, seq from sqlite_sequence")))
            while (query.next())
                keys.insert(query.value(0).toString(), query.value(1).toLongLong());
        return keys;
    }

private:
    ReadOnlyDatabase m_file;
    QHash<QString, QStringList> m_columns;
};

// Every table of the file needs its table on the server, every column its column: nothing is left behind.
void checkEverythingHasAPlace(const SourceFile &source, const QSqlDatabase &target)
{
    const QStringList targetTables = target.tables();
    for (auto table = source.tables().cbegin(); table != source.tables().cend(); ++table) {
        if (!targetTables.contains(table.key()))
            throw ToolError(QStringLiteral("the file has a table %1 that the program does not know").arg(table.key()));
        const QStringList targetColumns = columnsOf(target.record(table.key()));
        for (const QString &column : table.value())
            if (!targetColumns.contains(column))
                throw ToolError(QStringLiteral("the file has a column %1 in table %2 that the program does not know")
                                    .arg(column, table.key()));
    }
}

void copyRows(const SourceFile &source, const QString &table, const QSqlDatabase &target)
{
    const QStringList columns = source.tables().value(table);
    QSqlQuery read(source.database());
    read.setForwardOnly(true);
    // select distinct over all columns collapses rows that match in every column, so a pair stored
    // twice is inserted once.
    const QString select = LinkTables.contains(table) ? QStringLiteral("select distinct") : QStringLiteral("select");
    if (!read.exec(QStringLiteral("%1 %2 from \"%3\"").arg(select, quotedList(columns, QLatin1Char('"')), table)))
        throw ToolError(QStringLiteral("reading table %1: %2").arg(table, read.lastError().text()));

    QSqlQuery write(target);
    const QStringList placeholders(columns.size(), QStringLiteral("?"));
    if (!write.prepare(QStringLiteral("insert into `%1` (%2) values (%3)")
                           .arg(table, quotedList(columns, QLatin1Char('`')), placeholders.join(QStringLiteral(", ")))))
        throw ToolError(QStringLiteral("table %1: %2").arg(table, write.lastError().text()));
    while (read.next()) {
        for (int i = 0; i < columns.size(); ++i)
            write.addBindValue(read.value(i));
        ToolSql::exec(write, QStringLiteral("copying a row of table %1").arg(table));
    }
    // A read error ends the loop just as the last row would, so it is looked for after the loop.
    if (read.lastError().isValid())
        throw ToolError(QStringLiteral("reading table %1: %2").arg(table, read.lastError().text()));
}

void copyInto(const SourceFile &source, ServerTarget &target)
{
    target.open();
    for (const QString &statement : target.schema())
        target.createTable(statement);
    // The file's translation columns minus SeqNr become the language columns, so the server keeps
    // the file's languages.
    QStringList languages = source.tables().value(TranslationTable);
    languages.removeAll(TranslationKey);
    target.createTable(target.translationTable(languages));
    // Checked once the tables exist on the server and before any key or row is written.
    checkEverythingHasAPlace(source, target.database());

    const QHash<QString, qint64> highestKeys = source.highestKeys();
    for (auto key = highestKeys.cbegin(); key != highestKeys.cend(); ++key)
        if (target.createdTables().contains(key.key()))
            target.continueKeysFrom(key.key(), key.value() + 1);

    target.beginRows();
    // A created table that the file lacks stays empty, while every table of the file has already
    // passed the check above.
    for (const QString &table : target.createdTables())
        if (source.tables().contains(table))
            copyRows(source, table, target.database());
    target.finish();
}

} // namespace

bool DatabaseCopier::copy(const QString &file, ServerTarget &target, QString &error)
{
    return target.attempt(
        [&] {
            const SourceFile source(file);
            copyInto(source, target);
        },
        error);
}
