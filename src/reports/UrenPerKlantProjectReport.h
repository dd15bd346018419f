#pragma once

#include "ReportDataset.h"
#include "ReportDefinition.h"
#include "ReportFrame.h"
#include "UncountedEntries.h"

#include <QDate>
#include <QStringList>
#include <optional>

class Statement;

// The report of hours per customer and project: its statements, the summed durations of its rows and its
// layout (a bar chart of the rows, then the rows per customer and project).
namespace UrenPerKlantProjectReport {

// The customers linked to a user.
QStringList customerLines(int userKey);
// The projects of the customers linked to a user; `customerKey` limits them to one customer.
QStringList projectLines(int userKey, const std::optional<QString> &customerKey);
// The report statement; each key limits it to one customer or one project.
QStringList statementLines(const QDate &from, const QDate &to, const std::optional<QString> &customerKey,
                           const std::optional<QString> &projectKey);

// The columns of the report statement that dataset() reads.
const QStringList &columnsRead();
// The report's rows from the report statement, opened here (one row per counted entry): one row per customer,
// project, activity and user with Duratie_tijd (the summed seconds, as text), Duratie_uren (the sum of each
// entry's whole hours, as text) and the calculated field Calc_duratie (the summed duration as a fraction of a
// day). An entry whose times cannot be counted counts 0 and is added to `uncounted`. Nothing when the statement
// finds no row.
std::optional<ReportDataset> dataset(Statement &query, UncountedEntries &uncounted);

ReportDefinition definition(const ReportFrame::Translator &translate, const QDate &from, const QDate &to);

} // namespace UrenPerKlantProjectReport
