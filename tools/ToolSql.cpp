/*
 * Turns a failed statement or an unreadable resource into a ToolError that carries the statement
 * text or resource name and the driver's error text. It also splits SQL scripts into single
 * statements. statementsOf gathers lines until a delimiter line or the end of the script, then
 * cuts the gathered text at the delimiter in force. createdTable reads a table name from the start
 * of a statement.
 */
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
    // The message names the statement by its text with whitespace runs folded to single spaces, so
    // a multi-line statement fits on one line of the error.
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
    static const QRegularExpression delimiterLine(QStringLiteral("^\\s*delimiter\\s+(\\S+)\\s*$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString delimiter = QStringLiteral(";");
    QString code;
    // Cuts the text gathered so far at the delimiter then in force and keeps only non-blank
    // pieces, so a trailing ";" or blank lines yield no empty statement.
    const auto split = [&] {
        for (const QString &statement : code.split(delimiter))
            if (!statement.trimmed().isEmpty())
                statements.append(statement.trimmed());
        code.clear();
    };
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        // Only whole lines starting with "--" are dropped; a "--" comment after code on the same
        // line stays in the statement.
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        const QRegularExpressionMatch changed = delimiterLine.match(line);
        // Text before a delimiter line is split with the old delimiter; the delimiter line itself
        // joins no statement.
        if (changed.hasMatch()) {
            split();
            delimiter = changed.captured(1);
            continue;
        }
        code += line + QLatin1Char('\n');
    }
    split();
    return statements;
}

QString createdTable(const QString &statement)
{
    static const QRegularExpression createTable(QStringLiteral("^create\\s+table\\s+[`\"]?(\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // The pattern is anchored at the start, so it relies on statements arriving trimmed, as
    // statementsOf yields them. With no match, captured(1) is empty; "create table `users` ("
    // gives "users".
    return createTable.match(statement).captured(1);
}

} // namespace ToolSql
