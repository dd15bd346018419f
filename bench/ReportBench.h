#pragma once

#include <QStringList>

// The report of hours per user for all users, and the amounts report for all customers, over a period, as a person
// makes them in the program.
namespace ReportBench {

// Child "report SETTINGS FROM TO [remote]": "Op scherm" until the preview shows its first page, against the report
// query alone; and the peak memory of the program showing the preview. "remote" runs it over a RemoteLine and
// reports the requests of one press as prepare_round_trips.
int preview(const QStringList &arguments);

// Child "amounts SETTINGS FROM TO": the same for the report of amounts per customer and project.
int amounts(const QStringList &arguments);

// Child "pdf SETTINGS FROM TO": "Op scherm", then the preview's PDF export: pages per second, and the peak
// memory of the program that prepared and wrote the report.
int pdf(const QStringList &arguments);

} // namespace ReportBench
