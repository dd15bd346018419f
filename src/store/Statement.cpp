#include "Statement.h"

#include "DatabaseConnection.h"
#include "SqlDialect.h"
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

} // namespace

Statement::Statement(QString connectionName) : m_connectionName(std::move(connectionName)) {}

QSqlDatabase Statement::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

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
    m_rows.clear();
    m_current = 0;
}

void Statement::open()
{
    close();
    if (m_beforeOpen)
        m_beforeOpen(*this);
    run(true);
    m_open = true;
}

void Statement::exec()
{
    close();
    m_rowsAffected = 0;
    m_insertedKey = 0;
    DatabaseConnection::verifyBeforeWrite(m_connectionName);
    run(false);
}

void Statement::run(bool readRows)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        throw StatementError(QStringLiteral("Geen verbinding met de database."));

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
    if (!ok)
        throw StatementError(errorText(query.lastError()), SqlDialect::faultCode(m_connectionName, query.lastError()));
    if (!readRows) {
        m_rowsAffected = query.numRowsAffected();
        m_insertedKey = query.lastInsertId().toLongLong();
        return;
    }

    const QSqlRecord record = query.record();
    QSet<QString> kept;
    for (const QString &name : std::as_const(m_kept))
        kept.insert(name.toLower());
    // The result's column of each kept column. With duplicate column names (a join over tables that share
    // names) the first column is the one found.
    QVector<int> readColumns;
    for (int c = 0; c < record.count(); ++c) {
        const QString name = record.fieldName(c);
        if (!m_kept.isEmpty() && (!kept.contains(name.toLower()) || m_columnIndex.contains(name.toLower())))
            continue;
        m_columns.append(name);
        if (!m_columnIndex.contains(name.toLower()))
            m_columnIndex.insert(name.toLower(), int(readColumns.size()));
        readColumns.append(c);
    }

    while (query.next()) {
        QVector<QVariant> row(readColumns.size());
        for (int c = 0; c < readColumns.size(); ++c)
            row[c] = query.value(readColumns[c]);
        m_rows.append(std::move(row));
    }
    if (query.lastError().isValid())
        throw StatementError(errorText(query.lastError()), SqlDialect::faultCode(m_connectionName, query.lastError()));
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
    return m_columnIndex.value(name.toLower(), -1);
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
