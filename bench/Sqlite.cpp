/*
 * Thin wrappers over SQLite's C interface, used as the baseline for measurements. readAll and
 * tryReadAll step through every row and add each column's value through readColumn into the
 * volatile readValues, so the reads cannot be optimised away. firstColumn collects texts, handleOf
 * reaches the sqlite3 under a QSQLITE connection, and File opens a connection of its own. Failures
 * end the process, except in tryReadAll, which returns false.
 */
#include "Sqlite.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace Sqlite {

namespace {

// What was read goes somewhere, so that the reading cannot be left out.
volatile qint64 readValues = 0;

// The statement's byte count is passed, so SQLite reads exactly those bytes.
sqlite3_stmt *prepared(sqlite3 *db, const QByteArray &statement)
{
    sqlite3_stmt *handle = nullptr;
    if (sqlite3_prepare_v2(db, statement.constData(), int(statement.size()), &handle, nullptr) != SQLITE_OK)
        qFatal("statement failed: %s\n%s", sqlite3_errmsg(db), statement.constData());
    return handle;
}

// Reads one column the way a reader of the row must: the value in its stored type, texts and blobs whole.
qint64 readColumn(sqlite3_stmt *statement, int column)
{
    // Each case touches the value so it must be fetched; a text "abc" gives 97 + 3 = 100, and NULL
    // gives 0.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT:
        return qint64(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return qint64(sqlite3_column_text(statement, column)[0]) + sqlite3_column_bytes(statement, column);
    case SQLITE_BLOB:
        return qint64(sqlite3_column_blob(statement, column) != nullptr) + sqlite3_column_bytes(statement, column);
    default:
        return 0;
    }
}

} // namespace

bool tryReadAll(sqlite3 *db, const QByteArray &statement)
{
    sqlite3_stmt *handle = nullptr;
    // Unlike prepared, a statement that cannot be prepared returns false here.
    if (sqlite3_prepare_v2(db, statement.constData(), int(statement.size()), &handle, nullptr) != SQLITE_OK)
        return false;
    qint64 read = 0;
    int step;
    while ((step = sqlite3_step(handle)) == SQLITE_ROW)
        for (int column = 0, columns = sqlite3_column_count(handle); column < columns; ++column)
            read += readColumn(handle, column);
    sqlite3_finalize(handle);
    readValues = read;
    // An error while stepping gives false; the statement is already finalized either way.
    return step == SQLITE_DONE;
}

int readAll(sqlite3 *db, const QByteArray &statement)
{
    sqlite3_stmt *handle = prepared(db, statement);
    int rows = 0;
    qint64 read = 0;
    int step;
    while ((step = sqlite3_step(handle)) == SQLITE_ROW) {
        ++rows;
        for (int column = 0, columns = sqlite3_column_count(handle); column < columns; ++column)
            read += readColumn(handle, column);
    }
    // The message is read before finalizing, so it still belongs to the failing step.
    if (step != SQLITE_DONE)
        qFatal("statement failed: %s\n%s", sqlite3_errmsg(db), statement.constData());
    sqlite3_finalize(handle);
    readValues = read;
    return rows;
}

QByteArrayList firstColumn(sqlite3 *db, const QByteArray &statement)
{
    sqlite3_stmt *handle = prepared(db, statement);
    QByteArrayList texts;
    while (sqlite3_step(handle) == SQLITE_ROW)
        texts.append(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(handle, 0)),
                                sqlite3_column_bytes(handle, 0)));
    sqlite3_finalize(handle);
    return texts;
}

QString firstText(sqlite3 *db, const QByteArray &statement)
{
    // value(0) gives an empty array when there is no row, hence an empty text.
    return QString::fromUtf8(firstColumn(db, statement).value(0));
}

sqlite3 *handleOf(const QString &connectionName)
{
    const QVariant handle = QSqlDatabase::database(connectionName, false).driver()->handle();
    // The driver's type name is checked first, so a handle of another driver is never
    // reinterpreted.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        qFatal("connection %s is not an SQLite connection", qPrintable(connectionName));
    return *static_cast<sqlite3 *const *>(handle.constData());
}

File::File(const QString &path)
{
    // Without SQLITE_OPEN_CREATE the file must already exist; SQLite fills m_db even on failure,
    // so its message can be read.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        qFatal("cannot open %s: %s", qPrintable(path), sqlite3_errmsg(m_db));
}

File::~File()
{
    sqlite3_close(m_db);
}

} // namespace Sqlite
