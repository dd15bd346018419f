#include "Statement.h"

#include "DatabaseConnection.h"
#include "DatabaseFault.h"
#include "MariaDbReading.h"
#include "QueuedStatements.h"
#include "SqlDialect.h"
#include "SqliteHandle.h"
#include "SqliteReading.h"
#include "StatementError.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString errorText(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    if (text.isEmpty())
        text = error.text();
    return text;
}

// A row Qt SQL read, kept by the statement.
class KeptRow : public StatementRow
{
public:
    explicit KeptRow(const QVector<QVariant> &values) : m_values(values) {}
    QVariant value(int column) const override { return m_values[column]; }

private:
    const QVector<QVariant> &m_values;
};

} // namespace

Statement::Statement(QString connectionName) : m_connectionName(std::move(connectionName)) {}

void Statement::clear()
{
    close();
    m_lines.clear();
    m_bindings.clear();
    m_kept.clear();
}

void Statement::add(const QString &line)
{
    m_lines.append(line);
}

QString Statement::text() const
{
    return m_lines.join(QLatin1Char('\n'));
}

void Statement::bindValue(const QString &placeholder, const QVariant &value)
{
    m_bindings.append({placeholder, value});
}

void Statement::close()
{
    m_open = false;
    m_columns.clear();
    m_columnIndex.clear();
    m_askedIndex.clear();
    m_rows.clear();
    m_readRows = 0;
    m_current = 0;
}

void Statement::openOnRows(const QStringList &columns, QVector<QVector<QVariant>> rows)
{
    close();
    for (const QString &name : columns) {
        if (!m_columnIndex.contains(name.toLower()))
            m_columnIndex.insert(name.toLower(), int(m_columns.size()));
        m_columns.append(name);
    }
    m_rows = std::move(rows);
    m_open = true;
}

void Statement::open()
{
    openTogether({this});
}

int Statement::openEach(StatementRowReader &reader)
{
    close();
    if (m_beforeOpen)
        m_beforeOpen(*this);
    if (SqlDialect::onServer(m_connectionName) && m_bindings.isEmpty()) {
        // On a server the reading travels as every other, in one request with what is queued.
        QList<RequestPart> parts = queuedParts(m_connectionName);
        parts.append({text(), this, {}, &reader});
        sendTogether(m_connectionName, parts);
    } else {
        run(true, &reader);
    }
    m_open = true;
    return m_readRows;
}

void Statement::openTogether(const QList<Statement *> &statements)
{
    if (statements.isEmpty())
        return;
    const QString connection = statements.first()->m_connectionName;
    const bool server = SqlDialect::onServer(connection);
    QList<RequestPart> parts;
    for (Statement *statement : statements) {
        statement->close();
        if (statement->m_beforeOpen)
            statement->m_beforeOpen(*statement);
        // A statement with bound values is prepared on its own; what came before it is sent first.
        if (!server || !statement->m_bindings.isEmpty()) {
            sendTogether(connection, std::exchange(parts, {}));
            statement->run(true);
            statement->m_open = true;
            continue;
        }
        parts += queuedParts(connection);
        parts.append({statement->text(), statement, {}});
    }
    sendTogether(connection, parts);
}

void Statement::exec()
{
    close();
    m_rowsAffected = 0;
    m_insertedKey = 0;
    DatabaseConnection::verifyBeforeWrite(m_connectionName);
    run(false);
}

QList<Statement::RequestPart> Statement::queuedParts(const QString &connectionName)
{
    QList<RequestPart> parts;
    for (QueuedStatements::Queued &queued : QueuedStatements::take(connectionName))
        parts.append({queued.sql, nullptr, std::move(queued.failed)});
    return parts;
}

void Statement::sendTogether(const QString &connectionName, QList<RequestPart> parts)
{
    bool reconnected = false;
    while (!parts.isEmpty()) {
        QSqlDatabase db = openDatabase(connectionName);
        QStringList texts;
        for (const RequestPart &part : std::as_const(parts))
            texts << part.sql;
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // The server runs the statements in turn and stops at the first that fails; each has a result of its own.
        bool ok = query.exec(texts.join(QStringLiteral(";\n")));
        qsizetype done = 0;
        for (; ok && done < parts.size(); ++done) {
            if (done > 0 && !query.nextResult()) {
                ok = false;
                break;
            }
            if (Statement *reader = parts[done].reader) {
                reader->m_readRows = reader->readResult(query, false, parts[done].each);
                reader->m_open = true;
            }
        }
        if (ok)
            return;
        // A lost connection is opened again once, and what had no answer yet is sent again: readings and the
        // log's rows, which change nothing a person saved.
        if (!reconnected && SqlDialect::faultCode(connectionName, query.lastError()) == DatabaseFault::ConnectionLost) {
            reconnected = true;
            if (DatabaseConnection::reconnect(connectionName)) {
                parts = parts.mid(done);
                continue;
            }
            throw serverAway(connectionName);
        }
        const RequestPart failed = parts[done];
        if (failed.reader)
            failed.reader->fail(query);
        if (failed.failed)
            failed.failed();
        parts = parts.mid(done + 1);
    }
}

[[noreturn]] void Statement::fail(const QSqlQuery &query) const
{
    throw StatementError(errorText(query.lastError()), SqlDialect::faultCode(m_connectionName, query.lastError()));
}

QSqlDatabase Statement::openDatabase(const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (db.isOpen())
        return db;
    // A server connection that could not be opened again after it was lost is tried once more, now.
    if (!SqlDialect::onServer(connectionName))
        throw StatementError(QStringLiteral("Geen verbinding met de database."));
    if (!DatabaseConnection::reconnect(connectionName))
        throw serverAway(connectionName);
    return db;
}

StatementError Statement::serverAway(const QString &connectionName)
{
    const QSqlError error = QSqlDatabase::database(connectionName, false).lastError();
    return StatementError(
        QStringLiteral("%1: %2").arg(DatabaseConnection::serverAddress(connectionName), errorText(error)),
        DatabaseFault::ConnectionLost);
}

void Statement::run(bool readRows, StatementRowReader *each)
{
    QSqlDatabase db = openDatabase(m_connectionName);
    sendTogether(m_connectionName, queuedParts(m_connectionName));
    // A reading of the file goes straight to SQLite: the same rows and values, without Qt SQL's own copies.
    if (readRows && m_bindings.isEmpty()) {
        if (sqlite3 *handle = sqliteHandleOf(db)) {
            SqliteReading reading(handle, text());
            m_readRows = readResult(reading, each);
            return;
        }
    }

    for (bool repeated = false;; repeated = true) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        bool ok = false;
        if (m_bindings.isEmpty()) {
            ok = query.exec(text());
        } else {
            ok = query.prepare(text());
            if (ok) {
                for (const auto &[name, value] : m_bindings)
                    query.bindValue(name, value);
                ok = query.exec();
            }
        }
        if (!ok && SqlDialect::faultCode(m_connectionName, query.lastError()) == DatabaseFault::ConnectionLost) {
            // A reading is repeated once on the connection opened again. A write whose answer was lost may have
            // been done: it is never sent again blindly; the person is told, with the connection ready again
            // for what comes next.
            const bool back = DatabaseConnection::reconnect(m_connectionName);
            if (back && readRows && !repeated)
                continue;
            if (!back)
                throw serverAway(m_connectionName);
            throw StatementError(errorText(query.lastError()), DatabaseFault::ConnectionLost);
        }
        if (!ok)
            fail(query);
        if (!readRows) {
            m_rowsAffected = query.numRowsAffected();
            m_insertedKey = query.lastInsertId().toLongLong();
            return;
        }
        m_readRows = readResult(query, !m_bindings.isEmpty(), each);
        return;
    }
}

QVector<int> Statement::takeColumns(const QStringList &names)
{
    QSet<QString> kept;
    for (const QString &name : std::as_const(m_kept))
        kept.insert(name.toLower());
    // The result's column of each kept column. With duplicate column names (a join over tables that share
    // names) the first column is the one found.
    QVector<int> readColumns;
    for (int c = 0; c < names.size(); ++c) {
        const QString &name = names[c];
        if (!m_kept.isEmpty() && (!kept.contains(name.toLower()) || m_columnIndex.contains(name.toLower())))
            continue;
        m_columns.append(name);
        if (!m_columnIndex.contains(name.toLower()))
            m_columnIndex.insert(name.toLower(), int(readColumns.size()));
        readColumns.append(c);
    }
    return readColumns;
}

int Statement::readResult(RowReading &reading, StatementRowReader *each)
{
    const QVector<int> readColumns = takeColumns(reading.columnNames());
    reading.serve(readColumns);
    if (each)
        each->columnsKnown(*this);
    int count = 0;
    for (; reading.next(); ++count) {
        if (each) {
            each->row(reading);
            continue;
        }
        QVector<QVariant> row(readColumns.size());
        for (int c = 0; c < readColumns.size(); ++c)
            row[c] = reading.value(c);
        m_rows.append(std::move(row));
    }
    return count;
}

int Statement::readResult(QSqlQuery &query, bool boundValues, StatementRowReader *each)
{
    if (!boundValues) {
        if (const std::unique_ptr<MariaDbReading> reading = MariaDbReading::of(query))
            return readResult(*reading, each);
    }
    const QSqlRecord record = query.record();
    QStringList names;
    for (int c = 0; c < record.count(); ++c)
        names.append(record.fieldName(c));
    const QVector<int> readColumns = takeColumns(names);
    if (each)
        each->columnsKnown(*this);

    int count = 0;
    for (; query.next(); ++count) {
        QVector<QVariant> row(readColumns.size());
        for (int c = 0; c < readColumns.size(); ++c)
            row[c] = query.value(readColumns[c]);
        if (each)
            each->row(KeptRow(row));
        else
            m_rows.append(std::move(row));
    }
    if (query.lastError().isValid())
        fail(query);
    return count;
}

void Statement::next()
{
    if (m_current < recordCount())
        ++m_current;
}

void Statement::prior()
{
    if (m_current > 0)
        --m_current;
}

void Statement::moveTo(int row)
{
    m_current = qBound(0, row, qMax(0, recordCount() - 1));
}

int Statement::columnIndex(const QString &name) const
{
    // A name found is kept as it was asked for: a window asks for the same few fields row after row, and making
    // the name's lower case every time costs more than finding it.
    const auto asked = m_askedIndex.constFind(name);
    if (asked != m_askedIndex.constEnd())
        return *asked;
    const int index = m_columnIndex.value(name.toLower(), -1);
    if (index >= 0)
        m_askedIndex.insert(name, index);
    return index;
}

bool Statement::hasField(const QString &name) const
{
    return columnIndex(name) >= 0;
}

QVariant Statement::field(const QString &name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        throw StatementError(QStringLiteral("Veld %1 niet gevonden.").arg(name));
    if (eof())
        return QVariant();
    return m_rows[m_current][column];
}
