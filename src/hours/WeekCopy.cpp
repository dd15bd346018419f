#include "WeekCopy.h"

#include "DateTexts.h"
#include "EntryTimes.h"
#include "HourEntry.h"
#include "HourStatements.h"
#include "ShownWeek.h"
#include "Statement.h"
#include "WriteTransaction.h"

#include <QList>
#include <QSet>
#include <algorithm>

namespace {

// A day written as yyyyMMdd; an invalid date for any other text. Read by hand: QDate's reading of a format
// costs more than the rest of planning a copy.
QDate sortableToDate(const QString &text)
{
    const QStringView day = QStringView(text).trimmed();
    const bool digits = std::all_of(day.begin(), day.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (day.size() != 8 || !digits)
        return QDate();
    return QDate(day.left(4).toInt(), day.mid(4, 2).toInt(), day.mid(6, 2).toInt());
}

// What is to be inserted, and the counts.
struct Plan
{
    QList<HourEntry> copies;
    WeekCopy::Result result;
};

// Weighs the entries of the previous and the shown week as `entriesWithLinks` reads them into `rows`.
Plan plan(Statement &rows, int user, const ShownWeek &week)
{
    const QDate previousMonday = week.moved(-1).monday();
    QSet<QDate> takenDays;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QDate day = sortableToDate(rows.text(QStringLiteral("Uren_datum_mysql")));
        if (day >= week.monday())
            takenDays.insert(day);
    }

    Plan plan;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QDate day = sortableToDate(rows.text(QStringLiteral("Uren_datum_mysql")));
        // The rows are read by their sortable day, so every row of the previous week has one that reads;
        // a hand-made one that does not is counted as skipped.
        if (day >= week.monday())
            continue;
        ++plan.result.previous;
        if (!day.isValid() || day < previousMonday)
            continue;
        const QDate target = day.addDays(7);
        if (takenDays.contains(target)) {
            ++plan.result.onTakenDays;
            continue;
        }
        if (rows.integer(QStringLiteral("Nog_gekoppeld")) != 1) {
            ++plan.result.unlinked;
            continue;
        }
        // The times in the form the window stores, as when the entry is saved again.
        plan.copies << HourEntry{user,
                                 DateTexts::DateToText(target),
                                 EntryTimes::normalised(rows.text(QStringLiteral("Uren_tijd_van"))),
                                 EntryTimes::normalised(rows.text(QStringLiteral("Uren_tijd_tot"))),
                                 rows.integer(QStringLiteral("Uren_fk_klant")),
                                 rows.integer(QStringLiteral("Uren_fk_project")),
                                 rows.integer(QStringLiteral("Uren_fk_activiteit")),
                                 rows.text(QStringLiteral("Uren_opmerkingen"))};
    }
    plan.result.copied = int(plan.copies.size());
    return plan;
}

} // namespace

WeekCopy::Result WeekCopy::run(Statement &statement, int user, const ShownWeek &week)
{
    WriteTransaction transaction(statement);
    statement.clear();
    for (const QString &line : HourStatements::entriesWithLinks(user, week.moved(-1).fromSortable(), week.toSortable()))
        statement.add(line);
    statement.open();
    const Plan weighed = plan(statement, user, week);
    statement.clear();
    if (!weighed.copies.isEmpty()) {
        for (const QString &line : HourStatements::insertEntries(weighed.copies))
            statement.add(line);
        statement.exec();
        statement.clear();
    }
    transaction.commit();
    return weighed.result;
}
