/*
 * Reads the rows of a result that Qt's MariaDB driver stored, straight from the client library's
 * buffers, while the QSqlQuery steps through them. of() takes the MYSQL_RES the driver holds and
 * chooses per column how its bytes become a QVariant; serve() picks the result columns value()
 * answers for; next() steps the query and then takes the row and lengths the stored result now
 * stands on. Columns left to Qt are read back through QSqlQuery::value(), which is why the query
 * must do the stepping. The query is held by reference and must outlive the reading.
 */
#include "MariaDbReading.h"

#include <QByteArrayView>
#include <QSqlQuery>
#include <QSqlResult>
#include <mysql.h>

namespace {

// The character set number the server gives binary data; a string or blob column with it holds
// bytes, not text.
constexpr unsigned BinaryCharacterSet = 63;

bool isUnsigned(const MYSQL_FIELD &field)
{
    return (field.flags & UNSIGNED_FLAG) != 0;
}

} // namespace

std::unique_ptr<MariaDbReading> MariaDbReading::of(QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    if (!result)
        return nullptr;
    const QVariant handle = result->handle();
    // A handle that is not a MYSQL_RES pointer gives no reading.
    if (handle.metaType() != QMetaType::fromType<MYSQL_RES *>())
        return nullptr;
    MYSQL_RES *stored = *static_cast<MYSQL_RES *const *>(handle.constData());
    if (!stored)
        return nullptr;

    QVector<Column> columns;
    for (unsigned c = 0; c < mysql_num_fields(stored); ++c) {
        const MYSQL_FIELD &field = *mysql_fetch_field_direct(stored, c);
        // Integers take their signedness from UNSIGNED_FLAG, and the type of their null value
        // follows it, e.g. a null TINYINT UNSIGNED is a null UChar.
        const auto integer = [&](QMetaType::Type signedNull, QMetaType::Type unsignedNull) {
            return isUnsigned(field) ? Column{Kind::UInt, QMetaType(unsignedNull)}
                                     : Column{Kind::Int, QMetaType(signedNull)};
        };
        switch (field.type) {
        case MYSQL_TYPE_TINY:
            columns.append(integer(QMetaType::Char, QMetaType::UChar));
            break;
        case MYSQL_TYPE_SHORT:
            columns.append(integer(QMetaType::Short, QMetaType::UShort));
            break;
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_INT24:
            columns.append(integer(QMetaType::Int, QMetaType::UInt));
            break;
        // YEAR is read as a plain Int, whatever its flags.
        case MYSQL_TYPE_YEAR:
            columns.append({Kind::Int, QMetaType(QMetaType::Int)});
            break;
        case MYSQL_TYPE_LONGLONG:
            columns.append(isUnsigned(field) ? Column{Kind::ULongLong, QMetaType(QMetaType::ULongLong)}
                                             : Column{Kind::LongLong, QMetaType(QMetaType::LongLong)});
            break;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            columns.append({Kind::Double, QMetaType(QMetaType::Double)});
            break;
        // A column that holds only NULL reads as a null string.
        case MYSQL_TYPE_NULL:
            columns.append({Kind::Text, QMetaType(QMetaType::QString)});
            break;
        case MYSQL_TYPE_STRING:
        case MYSQL_TYPE_VAR_STRING:
        case MYSQL_TYPE_VARCHAR:
        case MYSQL_TYPE_ENUM:
        case MYSQL_TYPE_SET:
        case MYSQL_TYPE_TINY_BLOB:
        case MYSQL_TYPE_BLOB:
        case MYSQL_TYPE_MEDIUM_BLOB:
        case MYSQL_TYPE_LONG_BLOB:
        case MYSQL_TYPE_JSON:
            columns.append(field.charsetnr == BinaryCharacterSet ? Column{Kind::Bytes, QMetaType(QMetaType::QByteArray)}
                                                                 : Column{Kind::Text, QMetaType(QMetaType::QString)});
            break;
        // Dates, times, bits and every other type keep the conversion of Qt's driver.
        default:
            columns.append({Kind::ReadByQt, QMetaType()});
            break;
        }
    }
    // The constructor is private, so a reading is only made here, after the checks above.
    return std::unique_ptr<MariaDbReading>(new MariaDbReading(query, stored, std::move(columns)));
}

MariaDbReading::MariaDbReading(QSqlQuery &query, MYSQL_RES *result, QVector<Column> columns)
    : m_query(query), m_result(result), m_resultColumns(std::move(columns))
{
}

QStringList MariaDbReading::columnNames() const
{
    QStringList names;
    for (unsigned c = 0; c < mysql_num_fields(m_result); ++c)
        names.append(QString::fromUtf8(mysql_fetch_field_direct(m_result, c)->name));
    return names;
}

void MariaDbReading::serve(const QVector<int> &columns)
{
    m_served = columns;
    // One text cache per served position, made anew on each serve(); a cache keeps the texts of
    // one column only.
    m_texts = QVector<KeptTexts>(columns.size());
}

bool MariaDbReading::next()
{
    // The driver steps to the row, so that it can read the columns left to it; the row was received with the
    // whole result (mysql_store_result), so no step waits for the server.
    if (!m_query.next())
        return false;
    // The driver's step moved the stored result's cursor, so current_row and the lengths read now
    // belong to the row the query stands on.
    m_row = m_result->current_row;
    m_lengths = mysql_fetch_lengths(m_result);
    return true;
}

QVariant MariaDbReading::value(int column) const
{
    // column indexes the served list: with served [3, 0], value(0) reads result column 3.
    const int source = m_served[column];
    const Column &kind = m_resultColumns[source];
    if (kind.kind == Kind::ReadByQt)
        return m_query.value(source);
    const char *data = m_row[source];
    // SQL NULL is a null pointer in the row and becomes a null QVariant of the column's type.
    if (!data)
        return QVariant(kind.nullType);
    const QByteArrayView stored(data, qsizetype(m_lengths[source]));
    switch (kind.kind) {
    case Kind::Text:
        // Equal bytes in this column are given the same QString made once.
        return m_texts[column].text(stored, [&] { return QString::fromUtf8(stored); });
    case Kind::Bytes:
        return stored.toByteArray();
    case Kind::Int:
        // Bytes that do not read as a number give 0.
        return stored.toInt();
    case Kind::UInt:
        return stored.toUInt();
    case Kind::LongLong:
        return stored.toLongLong();
    case Kind::ULongLong:
        return stored.toULongLong();
    case Kind::Double: {
        bool ok = false;
        const double number = stored.toDouble(&ok);
        // A value that is not a number gives an invalid QVariant.
        return ok ? QVariant(number) : QVariant();
    }
    case Kind::ReadByQt:
        break;
    }
    return QVariant();
}
