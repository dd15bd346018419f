/*
 * Opens an SQLite file read-only under a connection name unique to each object, and removes that
 * connection again when the object ends or the open fails.
 */
#include "ReadOnlyDatabase.h"

#include "DatabaseConnection.h"
#include "ToolError.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>

namespace {
QAtomicInt connectionCounter;
} // namespace

ReadOnlyDatabase::ReadOnlyDatabase(const QString &path)
    : m_connectionName(QStringLiteral("vek-database-source-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    const QFileInfo file(path);
    if (!file.exists())
        throw ToolError(QStringLiteral("%1 does not exist").arg(path));
    // A missing path or a folder is refused with its own message before SQLite is asked to open
    // it.
    if (!file.isFile())
        throw ToolError(QStringLiteral("%1 is no file").arg(path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(DatabaseConnection::BusyTimeoutMs));
    if (!db.open()) {
        const QString reason = db.lastError().text();
        // The local handle is let go before removeDatabase(), which would otherwise find the
        // connection still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw ToolError(QStringLiteral("cannot open %1: %2").arg(path, reason));
    }
}

ReadOnlyDatabase::~ReadOnlyDatabase()
{
    database().close();
    QSqlDatabase::removeDatabase(m_connectionName);
}
