#pragma once

#include <QList>
#include <QString>
#include <functional>

// Statements that wait to travel with the next request on a connection to a server. The statement log's rows
// are written so: each goes in the one request that also carries the reading it logs, instead of costing a wait
// of its own on the network. A connection's queue is used on the connection's thread; the queues of
// connections on several threads may be used at once.
namespace QueuedStatements {

struct Queued
{
    QString sql;
    // Runs when the statement failed once its request was answered.
    std::function<void()> failed;
};

void add(const QString &connectionName, Queued statement);
// The statements queued on the connection, oldest first; the queue is empty afterwards.
QList<Queued> take(const QString &connectionName);

} // namespace QueuedStatements
