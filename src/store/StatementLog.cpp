#include "StatementLog.h"

#include "Statement.h"
#include "StatementError.h"

namespace StatementLog {

bool LogQuery(Statement &scratch, const Statement &logged)
{
    QString loggedText;
    for (const QString &line : logged.lines())
        loggedText += line + QStringLiteral("\r\n");

    scratch.clear();
    scratch.add(QStringLiteral("insert into Query_log"));
    scratch.add(QStringLiteral("(QryLog_datum, QryLog_tijd, QryLog_sql)"));
    scratch.add(QStringLiteral("values("));
    scratch.add(QStringLiteral("CURRENT_DATE,"));
    scratch.add(QStringLiteral("CURRENT_TIME,"));
    scratch.add(QStringLiteral(":par1"));
    scratch.add(QStringLiteral(")"));
    scratch.bindValue(QStringLiteral(":par1"), loggedText);
    try {
        scratch.exec();
    } catch (const StatementError &) {
        scratch.clear();
        return false;
    }
    scratch.clear();
    return true;
}

void ClearTable(Statement &scratch, const QString &table)
{
    scratch.clear();
    scratch.add(QStringLiteral("delete from ") + table);
    scratch.exec();
    scratch.close();
}

} // namespace StatementLog
