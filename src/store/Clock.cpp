/*
 * Returns the moment set by setFixed until useSystem clears it, else the system's local time.
 */
#include "Clock.h"

namespace {
QDateTime fixedMoment;
}

namespace Clock {

QDateTime now()
{
    return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime();
}

void setFixed(const QDateTime &moment)
{
    fixedMoment = moment;
}

void useSystem()
{
    fixedMoment = QDateTime();
}

} // namespace Clock
