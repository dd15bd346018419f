/*
 * Brings an existing database of the program up to the current schema by running only the schema
 * statements whose table it lacks. upgradeFile() does this for an SQLite file in one transaction.
 * upgradeServer() does it for a MariaDB or MySQL database: it reads the tables from
 * information_schema, and when the hour table is a view it has SecureTeam move the new tables
 * behind views too. Both refuse a database without the translation table and return the names of
 * the tables they made.
 */
#include "SchemaUpgrade.h"

#include "DatabaseConnection.h"
#include "FileTarget.h"
#include "SecureTeam.h"
#include "ServerSession.h"
#include "ServerTarget.h"
#include "ToolError.h"
#include "ToolSql.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace SchemaUpgrade {

namespace {

// The table a statement of the schema makes or indexes; empty for any other statement.
QString tableOf(const QString &statement)
{
    const QString created = ToolSql::createdTable(statement);
    if (!created.isEmpty())
        return created;
    // For "create unique index by_day on `urenregistratie` (...)" the capture is urenregistratie;
    // a backtick or double quote before the name is skipped.
    static const QRegularExpression createIndex(
        QStringLiteral("^create\\s+(?:unique\\s+)?index\\s+\\w+\\s+on\\s+[`\"]?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    // captured(1) is empty when nothing matches, which is how any other statement gets no table.
    return createIndex.match(statement).captured(1);
}

QStringList lowerCase(const QStringList &names)
{
    QStringList lower;
    for (const QString &name : names)
        lower << name.toLower();
    return lower;
}

// The tables that `statements` make.
QStringList madeTables(const QStringList &statements)
{
    QStringList tables;
    for (const QString &statement : statements) {
        const QString table = ToolSql::createdTable(statement);
        if (!table.isEmpty())
            tables << table;
    }
    return tables;
}

void requireProgramDatabase(const QStringList &present, const QString &what)
{
    // The names are compared in lower case, so APP_LANG counts as well.
    if (!lowerCase(present).contains(QStringLiteral("app_lang")))
        throw ToolError(QStringLiteral("%1 is no database of the program: it has no translation table").arg(what));
}

} // namespace

QStringList missingStatements(const QStringList &schema, const QStringList &present)
{
    // Names are compared in lower case. A present table "Klanten" drops both the statement making
    // klanten and every index on it. A statement naming no table is never kept.
    const QStringList known = lowerCase(present);
    QStringList statements;
    for (const QString &statement : schema) {
        const QString table = tableOf(statement);
        if (!table.isEmpty() && !known.contains(table.toLower()))
            statements << statement;
    }
    return statements;
}

QStringList upgradeFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        throw ToolError(QStringLiteral("%1 does not exist").arg(path));
    if (!file.isFile())
        throw ToolError(QStringLiteral("%1 is no file").arg(path));
    const QString connectionName = QStringLiteral("vek-database-upgrade");
    QStringList added;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        // openExistingUri() gives a URI, which is why QSQLITE_OPEN_URI is set below.
        db.setDatabaseName(DatabaseConnection::openExistingUri(path));
        db.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(DatabaseConnection::BusyTimeoutMs));
        try {
            if (!db.open())
                throw ToolError(QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text()));
            // Reading the tables inside the transaction keeps another upgrade from adding the same ones meanwhile.
            if (!db.transaction())
                throw ToolError(QStringLiteral("cannot write %1: %2").arg(path, db.lastError().text()));
            const QStringList present = db.tables(QSql::AllTables);
            requireProgramDatabase(present, path);
            // The FileTarget is made only to read the SQLite schema; its constructor opens no
            // connection.
            const QStringList statements = missingStatements(FileTarget(path).schema(), present);
            for (const QString &statement : statements)
                ToolSql::execText(db, statement);
            if (!db.commit())
                throw ToolError(QStringLiteral("cannot write %1: %2").arg(path, db.lastError().text()));
            // Only tables are reported, not the indexes made with them.
            added = madeTables(statements);
        } catch (const ToolError &) {
            // Undoes every table this run made, so the file is as it was before.
            db.rollback();
            db.close();
            // The handle is let go before removeDatabase(), which would otherwise find the
            // connection still in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw;
        }
        db.close();
    }
    // Outside the block, where the last handle on the connection is gone.
    QSqlDatabase::removeDatabase(connectionName);
    return added;
}

QStringList upgradeServer(const ServerAddress &address, const QString &password)
{
    const QString connectionName = QStringLiteral("vek-database-upgrade-server");
    QStringList added;
    bool secured = false;
    {
        // Opens the database the address names; the block ends the query and the handle before the
        // connection is closed and removed below.
        const QSqlDatabase db = ServerSession::open(connectionName, address, password, address.database);
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("select table_name, table_type from information_schema.tables where "
                                       "table_schema = database()")))
            throw ToolError(query.lastError().text());
        QStringList present;
        while (query.next()) {
            present << query.value(0).toString();
            // A view called urenregistratie marks the database as being in secure team mode.
            if (query.value(0).toString() == QLatin1String("urenregistratie") &&
                query.value(1).toString() == QLatin1String("VIEW"))
                secured = true;
        }
        requireProgramDatabase(present, address.describe());
        // In secure team mode a table lives under its own name with "_alle" behind the view that took its name.
        for (const QString &table : std::as_const(present))
            if (table.endsWith(QLatin1String("_alle")))
                present << table.chopped(5);
        const QStringList statements =
            missingStatements(ServerTarget::schemaFor(ServerTarget::collationOf(db)), present);
        // The server makes tables outside transactions: each one made is kept even when a later one fails, and a
        // run again adds the rest.
        for (const QString &statement : statements)
            ToolSql::execText(db, statement);
        added = madeTables(statements);
    }
    QSqlDatabase::database(connectionName, false).close();
    QSqlDatabase::removeDatabase(connectionName);
    // Also when an earlier run made the tables but stopped before they went behind their views.
    if (secured)
        for (const QString &view : SecureTeam(address, password).secureNewTables())
            if (!added.contains(view))
                added << view;
    // A table that SecureTeam reports is listed once, even when this run also made it.
    return added;
}

} // namespace SchemaUpgrade
