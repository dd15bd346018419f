/*
 * Finds the users who are short of hours in a shown week. statement reads every user together with
 * the counted entries of the week's days. shortOf adds up the minutes per user and day, keeps the
 * users with a shortfall and sorts them. rows turns them into table rows whose values follow the
 * order of Fields, with every time written as text.
 */
#include "MissingHours.h"

#include "DayTotal.h"
#include "EntryTimes.h"
#include "ShownWeek.h"
#include "SqlValues.h"
#include "Statement.h"

#include <QMap>
#include <algorithm>

namespace MissingHours {

// Eleven columns: key, name, seven day columns, week total and shortfall; rows writes its values
// in this order.
const QStringList Fields{QStringLiteral("Gebr_seqnr"),  QStringLiteral("Gebr_naam"),  QStringLiteral("Dag_1"),
                         QStringLiteral("Dag_2"),       QStringLiteral("Dag_3"),      QStringLiteral("Dag_4"),
                         QStringLiteral("Dag_5"),       QStringLiteral("Dag_6"),      QStringLiteral("Dag_7"),
                         QStringLiteral("Week_totaal"), QStringLiteral("Week_tekort")};

namespace {

QString asTime(qint64 minutes)
{
    // Minutes become seconds for DayTotal::fromSeconds; its text is what a cell shows.
    return DayTotal::fromSeconds(minutes * 60).text;
}

} // namespace

QStringList statement(const ShownWeek &week)
{
    QStringList days;
    for (const QString &day : week.dayTexts())
        days << SqlValues::QuotedText(day);
    return {
        QStringLiteral("select Gebr_seqnr, Gebr_naam, Uren_datum, Uren_tijd_van, Uren_tijd_tot"),
        QStringLiteral("from gebruikers"),
        QStringLiteral("left join (select Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot"),
        QStringLiteral("           from urenregistratie, activiteiten"),
        QStringLiteral("           where Uren_fk_activiteit = Act_seqnr"),
        QStringLiteral("           and   Act_meetellen = 1"),
        QStringLiteral("           and   Uren_datum in (") + days.join(QStringLiteral(", ")) + QStringLiteral(")"),
        QStringLiteral("          ) geteld on Uren_fk_gebruiker = Gebr_seqnr"),
        QStringLiteral("order by Gebr_seqnr"),
    };
}

QList<UserWeekHours> shortOf(Statement &reading, const ShownWeek &week)
{
    const QStringList days = week.dayTexts();
    QMap<int, UserWeekHours> users;
    for (reading.first(); !reading.eof(); reading.next()) {
        const int key = reading.integer(QStringLiteral("Gebr_seqnr"));
        // users[key] creates an empty record on a user's first row. QMap keeps keys sorted, so the
        // later pass visits users by key.
        UserWeekHours &user = users[key];
        user.user = key;
        user.name = reading.text(QStringLiteral("Gebr_naam"));
        // The statement selects only dates from the same dayTexts, so a counted entry always finds
        // its index here.
        const int day = days.indexOf(reading.text(QStringLiteral("Uren_datum")));
        if (day < 0)
            continue; // the user's row without entries
        // countedMinutes gives no value for times it cannot count; such an entry adds 0 minutes
        // instead of breaking the sum.
        user.dayMinutes[size_t(day)] += EntryTimes::countedMinutes(reading.text(QStringLiteral("Uren_tijd_van")),
                                                                   reading.text(QStringLiteral("Uren_tijd_tot")))
                                            .value_or(0);
    }
    QList<UserWeekHours> missing;
    for (const UserWeekHours &user : std::as_const(users))
        if (user.shortfallMinutes() > 0)
            missing << user;
    // Largest shortfall first. Equal shortfalls go by name, ignoring case, then by key: 120
    // minutes short comes before 60, and at the same shortfall "anna" comes before "Bram".
    std::stable_sort(missing.begin(), missing.end(), [](const UserWeekHours &a, const UserWeekHours &b) {
        if (a.shortfallMinutes() != b.shortfallMinutes())
            return a.shortfallMinutes() > b.shortfallMinutes();
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.user < b.user;
    });
    return missing;
}

QVector<QVector<QVariant>> rows(const QList<UserWeekHours> &users)
{
    QVector<QVector<QVariant>> result;
    result.reserve(users.size());
    for (const UserWeekHours &user : users) {
        // Key and name first, then one cell per day, the week total and the shortfall.
        QVector<QVariant> row{user.user, user.name};
        for (qint64 minutes : user.dayMinutes)
            row << asTime(minutes);
        row << asTime(user.weekMinutes()) << asTime(user.shortfallMinutes());
        result << row;
    }
    return result;
}

} // namespace MissingHours
