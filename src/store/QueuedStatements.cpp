#include "QueuedStatements.h"

#include <QHash>
#include <QMutex>

namespace QueuedStatements {

namespace {
// Each connection lives on one thread, but connections of several threads share the table.
QMutex lock;
QHash<QString, QList<Queued>> byConnection;
} // namespace

void add(const QString &connectionName, Queued statement)
{
    const QMutexLocker locker(&lock);
    byConnection[connectionName].append(std::move(statement));
}

QList<Queued> take(const QString &connectionName)
{
    const QMutexLocker locker(&lock);
    return byConnection.take(connectionName);
}

} // namespace QueuedStatements
