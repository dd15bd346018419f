#pragma once

#include <QDate>
#include <QString>
#include <optional>

// One hour entry as the export of every entry writes it: the stored texts, with the day read as a date, its day
// name and the counting flag in the interface's language, and the length when its times can be counted.
struct ExportedEntry
{
    QString user;
    QString dateText; // as stored, DD-MM-YYYY
    QDate date;       // invalid when the stored text is no date
    QString dayName;  // empty when there is no date
    QString from;     // HH:MM, or as stored when it is no time of day
    QString to;
    std::optional<int> minutes; // empty when the times cannot be counted
    QString customer;
    QString project;
    QString code;
    QString activity;
    QString counted; // the translated "Ja" or "Nee"
    QString remark;

    // The length in hours, rounded to two decimals.
    std::optional<double> hours() const
    {
        if (!minutes)
            return std::nullopt;
        return qRound(*minutes * 100 / 60.0) / 100.0;
    }
};
