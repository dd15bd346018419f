#pragma once

#include <QString>
#include <QTime>
#include <optional>

// Reading a time as the user typed it into a time box: hours and minutes separated by ":", optionally
// followed by seconds, each part one or two digits ("8:30", "08:30", "17:05:30"); blanks around the text are
// ignored. Anything else, or a value outside the day (25:00, 12:60), is no time of day.
namespace TypedTime {

std::optional<QTime> read(const QString &text);

} // namespace TypedTime
