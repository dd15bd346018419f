/*
 * Builds the running-timer statements as lists of lines: a check that the table exists, a read of
 * one user's timer with the names of its choices, an insert and a delete. Text values go through
 * QuotedText and numbers are written in decimal.
 */
#include "TimerStatements.h"

#include "SqlValues.h"
#include "TimerRow.h"

using SqlValues::QuotedText;

namespace TimerStatements {

QStringList tableCheck(bool onServer)
{
    // On a server, the check looks in information_schema limited to the current database().
    // Otherwise it looks in sqlite_master, matching a table or view with the name compared
    // case-insensitively.
    if (onServer)
        return {
            QStringLiteral("select count(*) as Aanwezig from information_schema.tables"),
            QStringLiteral("where table_schema = database() and table_name = 'lopende_timers'"),
        };
    return {
        QStringLiteral("select count(*) as Aanwezig from sqlite_master"),
        QStringLiteral("where type in ('table', 'view') and name = 'lopende_timers' collate nocase"),
    };
}

QStringList timerOf(int user)
{
    // Left joins keep the timer row when its customer, project or activity row is missing; that
    // name column then reads null.
    return {
        QStringLiteral("select lopende_timers.*, Klnt_naam_org, Proj_naam, Act_omschrijving"),
        QStringLiteral("from lopende_timers"),
        QStringLiteral("left join klanten     on Klnt_seqnr = Timer_fk_klant"),
        QStringLiteral("left join projecten   on Proj_seqnr = Timer_fk_project"),
        QStringLiteral("left join activiteiten on Act_seqnr = Timer_fk_activiteit"),
        QStringLiteral("where Timer_fk_gebruiker = %1").arg(user),
    };
}

QStringList insertTimer(const TimerRow &timer)
{
    return {
        QStringLiteral("insert into lopende_timers"),
        QStringLiteral("(Timer_fk_gebruiker, Timer_datum, Timer_tijd_van, Timer_fk_klant, Timer_fk_project,"),
        QStringLiteral(" Timer_fk_activiteit, Timer_opmerkingen)"),
        QStringLiteral("values (%1,").arg(timer.user),
        QuotedText(timer.date) + QLatin1Char(','),
        QuotedText(timer.from) + QLatin1Char(','),
        QString::number(timer.customer) + QLatin1Char(','),
        QString::number(timer.project) + QLatin1Char(','),
        QString::number(timer.activity) + QLatin1Char(','),
        QuotedText(timer.remarks),
        QStringLiteral(")"),
    };
}

QStringList deleteTimer(const TimerRow &timer)
{
    // Only user, day and start are compared. Two rows that share these three values would both be
    // removed.
    return {
        QStringLiteral("delete from lopende_timers"),
        QStringLiteral("where Timer_fk_gebruiker = %1").arg(timer.user),
        QStringLiteral("and   Timer_datum = ") + QuotedText(timer.date),
        QStringLiteral("and   Timer_tijd_van = ") + QuotedText(timer.from),
    };
}

} // namespace TimerStatements
