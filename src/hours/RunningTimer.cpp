/*
 * Static helpers turn a database reading into a TimerRow, build a new timer at the current minute
 * and work out what stopping one stores. The instance methods run the timer's statements on the
 * one Statement given at construction. run() clears that statement and loads new lines before each
 * use, so read(), start() and stop() reuse it in turn, and each closes it before returning. stop()
 * first works out its result from the clock alone, then deletes the timer and, only when a row was
 * removed, inserts the entry, all within one WriteTransaction.
 */
#include "RunningTimer.h"

#include "DateTexts.h"
#include "EntryTimes.h"
#include "HourStatements.h"
#include "Statement.h"
#include "TimerStatements.h"
#include "WriteTransaction.h"

namespace {

// The end given to an entry whose timer ran on past midnight, since entries hold only times of
// day.
const QTime LastMinute(23, 59);

// The moment a timer started; invalid when its texts cannot be read.
QDateTime startOf(const TimerRow &timer)
{
    // Both the day text and the start text must be readable; if either fails, an invalid moment is
    // returned, which stoppedAt() treats as TooShort and runningTime() as 0:00.
    const QDate day = DateTexts::TextToDate(timer.date);
    const std::optional<QTime> time = EntryTimes::read(timer.from);
    if (!day.isValid() || !time)
        return {};
    return QDateTime(day, *time);
}

// Drops seconds and milliseconds, so 10:15:59 becomes 10:15; starts, stops and running times all
// count whole minutes this way.
QDateTime minuteOf(const QDateTime &moment)
{
    return QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute()));
}

} // namespace

RunningTimer::RunningTimer(Statement &statement) : m_statement(statement) {}

bool RunningTimer::tableFound(const Statement &check)
{
    // A reading without rows counts as no table, as does one whose Aanwezig is 0.
    return !check.isEmpty() && check.integer(QStringLiteral("Aanwezig")) > 0;
}

std::optional<TimerRow> RunningTimer::timerOf(const Statement &read)
{
    // An empty reading means the user has no running timer.
    if (read.isEmpty())
        return std::nullopt;
    // The customer, project and activity names are kept alongside their keys, so the timer can be
    // shown without another reading.
    return TimerRow{read.integer(QStringLiteral("Timer_fk_gebruiker")),
                    read.text(QStringLiteral("Timer_datum")),
                    read.text(QStringLiteral("Timer_tijd_van")),
                    read.integer(QStringLiteral("Timer_fk_klant")),
                    read.integer(QStringLiteral("Timer_fk_project")),
                    read.integer(QStringLiteral("Timer_fk_activiteit")),
                    read.text(QStringLiteral("Timer_opmerkingen")),
                    {read.text(QStringLiteral("Klnt_naam_org")), read.text(QStringLiteral("Proj_naam")),
                     read.text(QStringLiteral("Act_omschrijving"))}};
}

TimerRow RunningTimer::startingAt(int user, const QDateTime &now, const Choices &choices)
{
    // The start text is the truncated minute, so a start at 10:15:42 is stored as 10:15, matching
    // the truncation stoppedAt() applies to the stop.
    return {user,
            DateTexts::DateToText(now.date()),
            DateTexts::TimeToText(minuteOf(now).time()),
            choices.customer.key,
            choices.project.key,
            choices.activity.key,
            choices.remarks,
            {choices.customer.name, choices.project.name, choices.activity.name}};
}

RunningTimer::Stopped RunningTimer::stoppedAt(const TimerRow &timer, const QDateTime &now)
{
    Stopped stopped;
    const QDateTime start = startOf(timer);
    const QDateTime end = minuteOf(now);
    QTime endTime = end.time();
    // A stop on a later day than the start ends the entry at 23:59 of the start day; the outcome
    // set here can still be replaced by TooShort below.
    if (start.isValid() && end.date() > start.date()) {
        stopped.outcome = Outcome::EndedAtMidnight;
        endTime = LastMinute;
    }
    // Times of day are stored: a timer of 23:59 stopped after midnight would make an entry of no time at all.
    if (!start.isValid() || endTime <= start.time() || end.date() < start.date()) {
        // A start of 10:15 stopped at 10:15:50 gives an end of 10:15, not after the start, so
        // nothing is stored. A start of 23:59 stopped the next day also ends at 23:59 and is too
        // short. So is an unreadable start, or a stop on an earlier day than the start.
        stopped.outcome = Outcome::TooShort;
        return stopped;
    }
    // The entry keeps the timer's own day text; both times are written again with TimeToText.
    stopped.entry = HourEntry{timer.user,
                              timer.date,
                              DateTexts::TimeToText(start.time()),
                              DateTexts::TimeToText(endTime),
                              timer.customer,
                              timer.project,
                              timer.activity,
                              timer.remarks};
    return stopped;
}

QString RunningTimer::runningTime(const TimerRow &timer, const QDateTime &now)
{
    const QDateTime start = startOf(timer);
    // A start of 09:05 and a now of 10:47:30 give 102 minutes, shown as "1:42". Hours are not
    // padded and can pass 24, so 1500 minutes gives "25:00". A negative difference gives 0.
    const qint64 minutes = start.isValid() ? qMax<qint64>(0, start.secsTo(minuteOf(now)) / 60) : 0;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString RunningTimer::startText(const TimerRow &timer, const QDate &today)
{
    const QDate day = DateTexts::TextToDate(timer.date);
    // An unreadable day text never equals today, so it is shown before the time.
    return day == today ? timer.from : timer.date + QLatin1Char(' ') + timer.from;
}

void RunningTimer::run(const QStringList &lines)
{
    // The statement is shared, so the lines of the previous use are removed before new ones are
    // added.
    m_statement.clear();
    for (const QString &line : lines)
        m_statement.add(line);
}

std::optional<TimerRow> RunningTimer::read(int user)
{
    run(TimerStatements::timerOf(user));
    // timerOf() reads the row while the statement is still open; it is closed only afterwards.
    m_statement.open();
    const std::optional<TimerRow> timer = timerOf(m_statement);
    m_statement.close();
    return timer;
}

void RunningTimer::start(const TimerRow &timer)
{
    run(TimerStatements::insertTimer(timer));
    m_statement.exec();
    m_statement.close();
}

RunningTimer::Stopped RunningTimer::stop(const TimerRow &timer, const QDateTime &now)
{
    // The result is worked out before the transaction, from the same now that the entry will use.
    Stopped stopped = stoppedAt(timer, now);
    WriteTransaction transaction(m_statement);
    // The removal comes first: of two copies stopping the same timer at once, only the one that removed it stores
    // the entry.
    run(TimerStatements::deleteTimer(timer));
    m_statement.exec();
    // No row removed means another copy deleted the timer first; the method returns without
    // commit() and inserts nothing.
    if (m_statement.rowsAffected() == 0) {
        m_statement.close();
        return Stopped{Outcome::AlreadyStopped, {}, 0};
    }
    // A timer that is too short is still deleted and committed, with no entry stored.
    if (stopped.outcome != Outcome::TooShort) {
        run(HourStatements::insertEntry(stopped.entry));
        m_statement.exec();
        // The key stays 0 when no entry was inserted.
        stopped.key = int(m_statement.insertedKey());
    }
    m_statement.close();
    transaction.commit();
    return stopped;
}
