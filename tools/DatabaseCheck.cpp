#include "DatabaseCheck.h"

#include "FileTarget.h"
#include "ReadOnlyDatabase.h"
#include "ToolSql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace DatabaseCheck {

namespace {

// The tables that a new database file gets from the tool, the translation table included.
QStringList neededTables()
{
    const FileTarget newFile{QString()};
    const QStringList statements = newFile.schema() << newFile.translationTable({});
    QStringList tables;
    for (const QString &statement : statements) {
        const QString table = ToolSql::createdTable(statement);
        if (!table.isEmpty())
            tables.append(table);
    }
    return tables;
}

} // namespace

QStringList problems(const QString &path)
{
    const ReadOnlyDatabase file(path);
    QSqlQuery query(file.database());
    // A file that SQLite cannot read at all fails the check itself, with SQLite's reason.
    if (!query.exec(QStringLiteral("pragma integrity_check")))
        return {query.lastError().databaseText()};
    QStringList found;
    // A row may tell several problems, a line each.
    while (query.next())
        found.append(query.value(0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    if (query.lastError().isValid())
        found.append(query.lastError().databaseText());
    if (found == QStringList{QStringLiteral("ok")})
        found.clear();

    // SQLite compares table names without regard to case.
    QSqlQuery table(file.database());
    table.prepare(QStringLiteral("select 1 from sqlite_master where type = 'table' and name = ? collate nocase"));
    for (const QString &name : neededTables()) {
        table.addBindValue(name);
        if (!table.exec())
            return found << table.lastError().databaseText();
        if (!table.next())
            found.append(QStringLiteral("the table %1 is missing").arg(name));
    }
    return found;
}

} // namespace DatabaseCheck
