#pragma once

#include <QDate>
#include <QStringList>

// The week the hour registration window shows, Monday to Sunday.
class ShownWeek
{
public:
    explicit ShownWeek(QDate monday) : m_monday(monday) {}
    // The week, Monday to Sunday, that holds `date`.
    static ShownWeek containing(const QDate &date) { return ShownWeek(date.addDays(1 - date.dayOfWeek())); }

    QDate monday() const { return m_monday; }
    QDate day(int index) const { return m_monday.addDays(index); }
    ShownWeek moved(int weeks) const { return ShownWeek(m_monday.addDays(7 * weeks)); }

    // The seven days as DD-MM-YYYY.
    QStringList dayTexts() const;
    // First and last day as YYYYMMDD, the bounds of every period filter.
    QString fromSortable() const;
    QString toSortable() const;
    int weekNumber() const;

    // The lower-case Dutch name of a weekday ("maandag" ... "zondag"), to be translated.
    static QString dayName(const QDate &date);

private:
    QDate m_monday;
};
