#pragma once

#include "ChildProcess.h"

#include <QStringList>

// From the start of a process to its first painted window: the program's main window against a bare Qt
// window (a QMainWindow with a menu and a status bar) in an otherwise identical process, each started
// afresh many times, in turn.
namespace StartupBench {

// Child "start-program SETTINGS STARTED": the program's main window, started as main() starts it.
int program(const QStringList &arguments);
// Child "start-bare STARTED": the bare window. STARTED: the parent's clock when it started the child.
int bare(const QStringList &arguments);

// The medians of both, "program_ms" and "bare_ms".
ChildProcess::Results measure(const QString &settings);

} // namespace StartupBench
