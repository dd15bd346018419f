#pragma once

#include <QStringList>

// The hour registration window on a large database: opening it through its action, and a week change (the
// click, the delayed refresh, the paint), each against its floor.
namespace HourWindowBench {

// Child "hours SETTINGS MONDAY": shows the week of MONDAY to the benchmark's user.
int run(const QStringList &arguments);

} // namespace HourWindowBench
