/*
 * Begins a write transaction on construction and rolls it back in the destructor unless commit()
 * ran; each step runs one line through the shared statement and clears it before and after,
 * discarding whatever text it held.
 */
#include "WriteTransaction.h"

#include "SqlDialect.h"
#include "Statement.h"
#include "StatementError.h"

WriteTransaction::WriteTransaction(Statement &statement) : m_statement(statement)
{
    run(SqlDialect::beginWriting(m_statement.connectionName()));
}

WriteTransaction::~WriteTransaction()
{
    if (!m_open)
        return;
    try {
        run(QStringLiteral("rollback"));
    } catch (const StatementError &) {
        // The database already ended the transaction (a lost connection, say): nothing was written.
    }
}

void WriteTransaction::commit()
{
    run(QStringLiteral("commit"));
    // Cleared only once the commit has run; a commit that throws leaves the rollback to the
    // destructor.
    m_open = false;
}

void WriteTransaction::run(const QString &line)
{
    m_statement.clear();
    m_statement.add(line);
    m_statement.exec();
    m_statement.clear();
}
