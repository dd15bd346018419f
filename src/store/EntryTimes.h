#pragma once

#include <QString>
#include <QTime>
#include <optional>

// The one way the program reads the start and end time of an hour entry, whether typed into a time box or
// stored by an earlier version or another program: hours and minutes separated by ":", optionally followed
// by seconds, each part one or two digits ("8:30", "08:30", "17:05:30"); blanks around the text are ignored.
// Anything else, or a value outside the day (25:00, 12:60), is no time of day. The save, the day totals and
// both reports all read times through here, so one entry counts the same everywhere.
namespace EntryTimes {

std::optional<QTime> read(const QString &text);

// The time in the one form the program writes and shows, HH:MM ("7:00" and "13:00:00" give "07:00" and "13:00");
// a text that is no time of day stays as it is, so that nothing typed is lost.
QString normalised(const QString &text);

// The counted length of an entry in whole minutes (seconds dropped, as the stored form HH:MM has none).
// Empty when a time cannot be read or the end lies before the start: such an entry counts nothing.
std::optional<int> countedMinutes(const QString &from, const QString &to);

} // namespace EntryTimes
