#pragma once

#include <QString>

// The checks an entry passes before it is saved: a day, both times, customer, project and activity must be
// filled in (the remarks may be empty); both times must read as times of day; and the end must lie after the
// start. Overlapping entries are allowed.
class HourEntryCheck
{
public:
    enum class Problem { None, Incomplete, UnreadableTime, EndNotAfterStart };

    struct Input
    {
        bool dayChosen = false;
        QString timeFrom;
        QString timeTo;
        QString customerName;
        QString projectName;
        QString activityName;
    };

    struct Result
    {
        Problem problem = Problem::None;
        // For UnreadableTime: the time text that could not be read.
        QString unreadableText;

        bool ok() const { return problem == Problem::None; }
    };

    static Result check(const Input &input);

    // The Dutch message of a problem, to be translated; an unreadable time adds the text after it.
    static QString message(Problem problem);
};
