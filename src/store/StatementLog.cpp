#include "StatementLog.h"

#include "DatabaseConnection.h"
#include "QueuedStatements.h"
#include "SqlDialect.h"
#include "SqlValues.h"
#include "SqliteHandle.h"
#include "Statement.h"
#include "StatementError.h"

#include <QStringList>

namespace StatementLog {

namespace {

bool setSynchronous(sqlite3 *handle, const char *level)
{
    return sqlite3_exec(handle, (QByteArray("pragma synchronous = ") + level).constData(), nullptr, nullptr, nullptr) ==
           SQLITE_OK;
}

bool insertRow(sqlite3 *handle, const QString &insert, const QString &loggedText)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray sql = insert.toUtf8();
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    // Bound as UTF-16, as Qt's driver binds a text.
    const int bound = sqlite3_bind_text16(statement, sqlite3_bind_parameter_index(statement, ":par1"),
                                          loggedText.utf16(), int(loggedText.size() * sizeof(QChar)), SQLITE_STATIC);
    const bool written = bound == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return written;
}

// On the file the row goes straight to SQLite's handle: through Qt's SQL layer its insert and the two pragmas
// around it cost more than most of the statements they log.
bool writeOnFile(sqlite3 *handle, const QString &insert, const QString &loggedText, bool withoutSync)
{
    // Inside a transaction SQLite keeps its level of syncing: the row is then synced with the transaction.
    const bool relaxed = withoutSync && setSynchronous(handle, "normal");
    bool written = insertRow(handle, insert, loggedText);
    // Every other write of the program is synced again, whatever became of the log's row.
    if (relaxed && !setSynchronous(handle, "full"))
        written = false;
    return written;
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

bool LogQuery(const Statement &logged, bool withoutSync, std::function<void()> failedLater)
{
    QString loggedText;
    for (const QString &line : logged.lines())
        loggedText += line + QStringLiteral("\r\n");

    if (SqlDialect::onServer(logged.connectionName())) {
        // A text, not a bound value: a prepared statement would cost waits of its own.
        QueuedStatements::add(
            logged.connectionName(),
            {insertLines(SqlValues::QuotedText(loggedText)).join(QLatin1Char('\n')), std::move(failedLater)});
        return true;
    }

    const QSqlDatabase db = QSqlDatabase::database(logged.connectionName(), false);
    sqlite3 *handle = db.isOpen() ? sqliteHandleOf(db) : nullptr;
    if (!handle)
        return false;
    // The row is refused, as every write is, when the file was deleted, replaced or spoilt under the program.
    try {
        DatabaseConnection::verifyBeforeWrite(logged.connectionName());
    } catch (const StatementError &) {
        return false;
    }
    // The same insert for every row on the file, made once.
    static const QString insert = insertLines(QStringLiteral(":par1")).join(QLatin1Char('\n'));
    return writeOnFile(handle, insert, loggedText, withoutSync);
}

void ClearTable(Statement &scratch, const QString &table)
{
    scratch.clear();
    scratch.add(QStringLiteral("delete from ") + SqlDialect::tableName(scratch.connectionName(), table));
    scratch.exec();
    scratch.close();
}

} // namespace StatementLog
