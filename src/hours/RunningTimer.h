#pragma once

#include "EntryEditor.h"
#include "HourEntry.h"
#include "TimerRow.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Statement;

// The running timer of one person: read, started and stopped in the database, where it outlives the program, and
// the rules of what it stores. Stopping stores a normal entry from the start until the current minute and removes
// the timer in one transaction.
class RunningTimer
{
public:
    enum class Outcome {
        Stored,          // an entry from the start until the minute of the stop
        EndedAtMidnight, // still running on a later day: the entry ends at 23:59 of its start day
        TooShort,        // stopped within its first minute: nothing stored
        AlreadyStopped,  // another copy of the program stopped it first: nothing stored
    };
    struct Stopped
    {
        Outcome outcome = Outcome::Stored;
        HourEntry entry; // for Stored and EndedAtMidnight
        int key = 0;     // the key of the entry stored
    };

    // `statement` runs the timer's statements, with the statement log attached.
    explicit RunningTimer(Statement &statement);

    // Whether the database has the table of running timers; from a reading of TimerStatements::tableCheck().
    static bool tableFound(const Statement &check);
    // The timer of a reading of TimerStatements::timerOf(); none when it holds no row.
    static std::optional<TimerRow> timerOf(const Statement &read);

    // What a timer is started with: the choices of its entry, each with its key, and the remark.
    struct Choices
    {
        EntryEditor::NamedKey customer;
        EntryEditor::NamedKey project;
        EntryEditor::NamedKey activity;
        QString remarks;
    };
    // A timer of `user` started at the current minute of `now`.
    static TimerRow startingAt(int user, const QDateTime &now, const Choices &choices);
    // What stopping `timer` at `now` stores (never AlreadyStopped). Times are times of day, so an entry cannot
    // run past midnight: a timer of an earlier day ends at 23:59 of that day.
    static Stopped stoppedAt(const TimerRow &timer, const QDateTime &now);
    // The time the timer has run at `now` as h:mm (0:00 for a start in the future).
    static QString runningTime(const TimerRow &timer, const QDateTime &now);
    // The start as shown: HH:MM, preceded by the day DD-MM-YYYY when that is not `today`.
    static QString startText(const TimerRow &timer, const QDate &today);

    std::optional<TimerRow> read(int user);
    void start(const TimerRow &timer);
    // Stores what stoppedAt() says and removes the timer read as `timer`, in one transaction; when another copy
    // removed it first, nothing is stored.
    Stopped stop(const TimerRow &timer, const QDateTime &now);

private:
    void run(const QStringList &lines);

    Statement &m_statement;
};
