#include "StatementLog.h"

#include "QueuedStatements.h"
#include "SqlDialect.h"
#include "SqlValues.h"
#include "Statement.h"
#include "StatementError.h"

#include <QStringList>

namespace StatementLog {

namespace {

void setSynchronous(Statement &scratch, const char *level)
{
    scratch.clear();
    scratch.add(QStringLiteral("pragma synchronous = ") + QLatin1String(level));
    scratch.exec();
}

// The insert of a row, with the logged text given as `value`.
QStringList insertLines(const QString &value)
{
    return {QStringLiteral("insert into Query_log"),
            QStringLiteral("(QryLog_datum, QryLog_tijd, QryLog_sql)"),
            QStringLiteral("values("),
            QStringLiteral("CURRENT_DATE,"),
            QStringLiteral("CURRENT_TIME,"),
            value,
            QStringLiteral(")")};
}

} // namespace

bool LogQuery(Statement &scratch, const Statement &logged, bool withoutSync, std::function<void()> failedLater)
{
    QString loggedText;
    for (const QString &line : logged.lines())
        loggedText += line + QStringLiteral("\r\n");

    if (SqlDialect::onServer(logged.connectionName())) {
        // A text, not a bound value: a prepared statement would cost waits of its own.
        QueuedStatements::add(logged.connectionName(),
                              {insertLines(SqlValues::QuotedText(loggedText)).join(QLatin1Char('\n')),
                               std::move(failedLater)});
        return true;
    }

    bool written = true;
    // Inside a transaction SQLite keeps its level of syncing: the row is then synced with the transaction.
    bool relaxed = false;
    if (withoutSync) {
        try {
            setSynchronous(scratch, "normal");
            relaxed = true;
        } catch (const StatementError &) {
        }
    }
    try {
        scratch.clear();
        for (const QString &line : insertLines(QStringLiteral(":par1")))
            scratch.add(line);
        scratch.bindValue(QStringLiteral(":par1"), loggedText);
        scratch.exec();
    } catch (const StatementError &) {
        written = false;
    }
    if (relaxed) {
        // Every other write of the program is synced again, whatever became of the log's row.
        try {
            setSynchronous(scratch, "full");
        } catch (const StatementError &) {
            written = false;
        }
    }
    scratch.clear();
    return written;
}

void ClearTable(Statement &scratch, const QString &table)
{
    scratch.clear();
    scratch.add(QStringLiteral("delete from ") + SqlDialect::tableName(scratch.connectionName(), table));
    scratch.exec();
    scratch.close();
}

} // namespace StatementLog
