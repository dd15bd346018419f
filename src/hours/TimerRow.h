#pragma once

#include <QString>
#include <QStringList>

// A running timer as the table lopende_timers holds it: the user it belongs to, the day it started as
// DD-MM-YYYY, its start HH:MM, and the customer, project, activity and remark of the entry it makes when stopped.
struct TimerRow
{
    int user = 0;
    QString date;
    QString from;
    int customer = 0;
    int project = 0;
    int activity = 0;
    QString remarks;
    // The names of the customer, project and activity, as read with the timer (not stored with it).
    QStringList choices;
};
