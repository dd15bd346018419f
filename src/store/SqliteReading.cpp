/*
 * The statement is prepared on construction and finalized on destruction. serve() must come before
 * next() and value(), since it sets which statement column each served position reads and gives
 * each served column its own text cache. next() steps the statement, and value() types the current
 * cell as Qt's SQLite driver would. Texts go through the cache, so a repeated text is built once.
 * Any SQLite failure throws StatementError with SQLite's message and code.
 */
#include "SqliteReading.h"

#include "StatementError.h"

#include <QByteArrayView>
#include <sqlite3.h>

SqliteReading::SqliteReading(sqlite3 *handle, const QString &sql) : m_handle(handle)
{
    const QByteArray text = sql.toUtf8();
    const int code = sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_statement, nullptr);
    if (code != SQLITE_OK)
        fail(code);
}

SqliteReading::~SqliteReading()
{
    sqlite3_finalize(m_statement);
}

void SqliteReading::fail(int code) const
{
    throw StatementError(QString::fromUtf8(sqlite3_errmsg(m_handle)), code);
}

QStringList SqliteReading::columnNames() const
{
    QStringList names;
    for (int c = 0; c < sqlite3_column_count(m_statement); ++c)
        names.append(QString::fromUtf8(sqlite3_column_name(m_statement, c)));
    return names;
}

void SqliteReading::serve(const QVector<int> &columns)
{
    m_columns = columns;
    // The caches start fresh each time, so texts kept under an earlier column mapping are not
    // reused.
    m_texts = QVector<KeptTexts>(columns.size());
}

bool SqliteReading::next()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    // SQLITE_DONE ends the rows; any other code throws.
    if (code != SQLITE_DONE)
        fail(code);
    return false;
}

QString SqliteReading::text(int column) const
{
    // column is a served position: after serve({2, 0}), column 0 reads statement column 2.
    const int source = m_columns[column];
    // A text seen before is found by its stored bytes, which SQLite hands over without converting them.
    const auto *bytes = static_cast<const char *>(static_cast<const void *>(sqlite3_column_text(m_statement, source)));
    return m_texts[column].text(QByteArrayView(bytes, sqlite3_column_bytes(m_statement, source)), [&] {
        // SQLite's own conversion to UTF-16, as Qt's driver reads texts.
        const auto *characters = static_cast<const QChar *>(sqlite3_column_text16(m_statement, source));
        // The byte count is divided by two bytes per QChar to give a count of UTF-16 code units.
        return QString(characters, sqlite3_column_bytes16(m_statement, source) / qsizetype(sizeof(QChar)));
    });
}

QVariant SqliteReading::value(int column) const
{
    const int source = m_columns[column];
    switch (sqlite3_column_type(m_statement, source)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, source)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, source));
    case SQLITE_NULL:
        // A null becomes a null QVariant of string type, as Qt's SQLite driver gives it.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, source)),
                          sqlite3_column_bytes(m_statement, source));
    default:
        return text(column);
    }
}
