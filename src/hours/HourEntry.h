#pragma once

#include <QString>

// One hour entry as the hour registration window writes it: the user it is booked for, the day as
// DD-MM-YYYY, the two times and the remarks as typed, and the keys of customer, project and activity.
struct HourEntry
{
    int user = 0;
    QString date;
    QString timeFrom;
    QString timeTo;
    int customer = 0;
    int project = 0;
    int activity = 0;
    QString remarks;
};
