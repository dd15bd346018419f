#pragma once

#include <QStringList>

// The hour registration window on a large database: opening it through its action, a week change (the click,
// the delayed refresh, the paint) and saving a changed entry, each against its floor.
namespace HourWindowBench {

// Child "hours SETTINGS MONDAY [remote]": shows the week of MONDAY to the benchmark's user; "remote" runs it over
// a line of RemoteLine::RoundTripMs and reports each action's requests as ACTION_round_trips.
int run(const QStringList &arguments);

} // namespace HourWindowBench
