/*
 * The file is opened read-only and a transaction is begun and read once, which fixes the
 * snapshot's moment. On any failure SQLite's message is kept and the handle is left null.
 */
#include "SqliteSnapshot.h"

#include "DatabaseConnection.h"

#include <QFile>
#include <sqlite3.h>

SqliteSnapshot::SqliteSnapshot(const QString &file)
{
    const int opened = sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    if (opened == SQLITE_OK) {
        sqlite3_busy_timeout(m_db, DatabaseConnection::BusyTimeoutMs);
        // A transaction takes its moment at its first reading.
        if (sqlite3_exec(m_db, "begin; select count(*) from sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK)
            return;
    }
    // Without a handle, only the open's result code can be described.
    m_error = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(opened));
    sqlite3_close(m_db);
    m_db = nullptr;
}

SqliteSnapshot::~SqliteSnapshot()
{
    // Closing ends the read transaction.
    sqlite3_close_v2(m_db);
}
