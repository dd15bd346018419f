/*
 * Keeps what every database target shares: a Qt connection name of its own, the removal of that
 * connection when the target ends, and attempt(), which turns a thrown failure into an error text
 * and abandons the target.
 */
#include "DatabaseTarget.h"

#include <QAtomicInt>
#include <exception>

namespace {

// Numbers the connection names, so two targets alive at once never share one.
QAtomicInt connectionCounter;

} // namespace

DatabaseTarget::DatabaseTarget()
    : m_connectionName(QStringLiteral("vek-database-target-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

DatabaseTarget::~DatabaseTarget()
{
    closeConnection();
}

QSqlDatabase DatabaseTarget::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void DatabaseTarget::closeConnection()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool DatabaseTarget::attempt(const std::function<void()> &work, QString &error)
{
    try {
        work();
    } catch (const std::exception &failure) {
        error = QString::fromStdString(failure.what());
        const QString undone = abandon();
        // The error then reads as the reason, a semicolon and what abandon() reported, or as the
        // reason alone when abandon() says nothing.
        if (!undone.isEmpty())
            error += QStringLiteral("; ") + undone;
        return false;
    }
    return true;
}
