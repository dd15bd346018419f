#include "ToolSql.h"

#include "ToolError.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace ToolSql {

void exec(QSqlQuery &query, const QString &what)
{
    if (!query.exec())
        throw ToolError(QStringLiteral("%1: %2").arg(what, query.lastError().text()));
}

void execText(const QSqlDatabase &db, const QString &text)
{
    QSqlQuery query(db);
    if (!query.exec(text))
        throw ToolError(QStringLiteral("%1: %2").arg(text.simplified(), query.lastError().text()));
}

QByteArray readResource(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw ToolError(QStringLiteral("cannot read %1").arg(name));
    return file.readAll();
}

QStringList statementsOf(const QString &script)
{
    QStringList code;
    for (const QString &line : script.split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--")))
            code.append(line);
    QStringList statements;
    for (const QString &statement : code.join(QLatin1Char('\n')).split(QLatin1Char(';')))
        if (!statement.trimmed().isEmpty())
            statements.append(statement.trimmed());
    return statements;
}

QString createdTable(const QString &statement)
{
    static const QRegularExpression createTable(QStringLiteral("^create\\s+table\\s+[`\"]?(\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    return createTable.match(statement).captured(1);
}

} // namespace ToolSql
