#pragma once

#include <QSqlDatabase>
#include <QString>

// What a statement tried straight on the server with a person's own account came to: the tests of what secure team
// mode lets each person do compare it with what the person's rights allow.
struct ServerAttempt
{
    enum Outcome {
        Refused,  // the server refuses it
        NoRow,    // it runs but touches or finds no row
        SomeRows, // it finds or touches at least one row
    };

    // Runs `statement` on `db`; a select's outcome is taken from the number in its first column.
    static ServerAttempt run(const QSqlDatabase &db, const QString &statement);

    Outcome outcome;
    // The server's message, or the number of rows.
    QString detail;
};
