#include "StatementLog.h"

#include "SqlDialect.h"
#include "Statement.h"
#include "StatementError.h"

namespace StatementLog {

namespace {

void setSynchronous(Statement &scratch, const char *level)
{
    scratch.clear();
    scratch.add(QStringLiteral("pragma synchronous = ") + QLatin1String(level));
    scratch.exec();
}

} // namespace

bool LogQuery(Statement &scratch, const Statement &logged, bool withoutSync)
{
    QString loggedText;
    for (const QString &line : logged.lines())
        loggedText += line + QStringLiteral("\r\n");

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
        scratch.add(QStringLiteral("insert into Query_log"));
        scratch.add(QStringLiteral("(QryLog_datum, QryLog_tijd, QryLog_sql)"));
        scratch.add(QStringLiteral("values("));
        scratch.add(QStringLiteral("CURRENT_DATE,"));
        scratch.add(QStringLiteral("CURRENT_TIME,"));
        scratch.add(QStringLiteral(":par1"));
        scratch.add(QStringLiteral(")"));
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
