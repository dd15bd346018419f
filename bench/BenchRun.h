#pragma once

// The whole benchmark run: makes or reuses the databases, runs every measurement in a process of its own and
// prints one line per goal with the figure, its floor, their ratio and the goal, then the report's growth.
#include <QStringList>

namespace BenchRun {

// Runs the groups named in `groups` ("hours", "report", "startup", "growth"), all of them when it is empty;
// returns 2 for an unknown name.
int all(const QStringList &groups = {});

} // namespace BenchRun
