/*
 * Checks run in a fixed order and the first failure is returned: completeness, then the start
 * time, then the end time, then their order. message gives each problem its fixed text, with a %1
 * placeholder for the unreadable time.
 */
#include "HourEntryCheck.h"

#include "EntryTimes.h"

HourEntryCheck::Result HourEntryCheck::check(const Input &input)
{
    if (!input.dayChosen || input.timeFrom.isEmpty() || input.timeTo.isEmpty() || input.customerName.isEmpty() ||
        input.projectName.isEmpty() || input.activityName.isEmpty())
        return {Problem::Incomplete, QString()};
    const auto from = EntryTimes::read(input.timeFrom);
    if (!from)
        return {Problem::UnreadableTime, input.timeFrom};
    const auto to = EntryTimes::read(input.timeTo);
    if (!to)
        return {Problem::UnreadableTime, input.timeTo};
    // Equal times fail too: 10:00 to 10:00 gives EndNotAfterStart.
    if (*to <= *from)
        return {Problem::EndNotAfterStart, QString()};
    return {};
}

QString HourEntryCheck::message(Problem problem)
{
    switch (problem) {
    case Problem::Incomplete:
        return QStringLiteral("Geen datum, tijd van, tijd tot, klant, project of activiteit ingevuld");
    case Problem::UnreadableTime:
        return QStringLiteral("Geen geldige tijd: \"%1\"");
    case Problem::EndNotAfterStart:
        return QStringLiteral("Begintijd ligt op of na eindtijd.");
    // None has no message and falls through to the empty string.
    case Problem::None:
        break;
    }
    return QString();
}
