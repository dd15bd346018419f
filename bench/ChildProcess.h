#pragma once

#include <QHash>
#include <QStringList>

// Every measurement runs in a fresh process of this program, started with "--child" and the measurement's
// name and arguments; the child writes its results to standard output, one "name value" line each.
namespace ChildProcess {

using Results = QHash<QString, double>;

// In the child: one result.
void report(const QByteArray &name, double value);

// In the parent: runs a child and returns its results; none when it failed, and then what it wrote to
// standard error is shown.
Results run(const QStringList &arguments);

} // namespace ChildProcess
