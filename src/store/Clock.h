#pragma once

#include <QDateTime>

// "Now" for the whole program. Tests fix it so that the current week is known.
namespace Clock {

QDateTime now();
void setFixed(const QDateTime &moment);
void useSystem();

} // namespace Clock
