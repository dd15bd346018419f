#pragma once

#include <QStringList>

// The whole benchmark run: makes or reuses the databases, runs every measurement in a process of its own and
// prints one line per goal with the figure, its floor, their ratio and the goal, then the report's growth.
namespace BenchRun {

// `only` names the measurements to run ("hours", "report", "start", "growth"); empty runs them all.
int all(const QStringList &only = {});

} // namespace BenchRun
