#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlQuery;

// Small helpers of the database tool that turn a failed statement into a ToolError.
namespace ToolSql {

// Runs a prepared query; `what` names it in the error.
void exec(QSqlQuery &query, const QString &what);
// Runs a statement text without bound values (for statements that make tables and indexes).
void execText(const QSqlDatabase &db, const QString &text);
// The content of a resource compiled into the tool.
QByteArray readResource(const QString &name);
// The statements of an SQL script: "--" comment lines left out, split at every ";", or at the delimiter a line
// "delimiter X" sets (as the mariadb client does), for bodies of routines that hold ";" themselves.
QStringList statementsOf(const QString &script);
// The table a "create table" statement makes; empty for any other statement.
QString createdTable(const QString &statement);

} // namespace ToolSql
