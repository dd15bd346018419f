/*
 * Turns the week's Monday into the seven day texts and the sortable bounds of the week, all
 * through DateTexts.
 */
#include "ShownWeek.h"

#include "DateTexts.h"

QStringList ShownWeek::dayTexts() const
{
    QStringList texts;
    for (int d = 0; d < 7; ++d)
        texts << DateTexts::DateToText(day(d));
    return texts;
}

QString ShownWeek::fromSortable() const
{
    return DateTexts::SortableDate(DateTexts::DateToText(m_monday));
}

QString ShownWeek::toSortable() const
{
    return DateTexts::SortableDate(DateTexts::DateToText(day(6)));
}

int ShownWeek::weekNumber() const
{
    return DateTexts::WeekNumber(m_monday);
}

QString ShownWeek::dayName(const QDate &date)
{
    static const char *const names[] = {"maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag", "zondag"};
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, hence the index minus one.
    return QString::fromLatin1(names[date.dayOfWeek() - 1]);
}
