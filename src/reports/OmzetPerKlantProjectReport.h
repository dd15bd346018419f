#pragma once

#include "ReportDataset.h"
#include "ReportDefinition.h"
#include "ReportFrame.h"
#include "UncountedEntries.h"

#include <QDate>
#include <QStringList>
#include <optional>

class Statement;

// The report of what the counted hours are worth per customer and project: per customer, project, activity and
// user the hours, the amount at the activity's sales rate, the cost at its purchase rate and the margin, with
// totals per project, per customer and for the report. The rates are the activities' rates of today.
namespace OmzetPerKlantProjectReport {

// Every customer, ordered by name.
QStringList customerLines();
// The report statement: every counted entry of the period, one row each, ordered by its line of the report;
// `customerKey` limits it to one customer.
QStringList statementLines(const QDate &from, const QDate &to, const std::optional<QString> &customerKey);

// The columns of the report statement that dataset() reads.
const QStringList &columnsRead();
// The report's rows from the report statement, opened here: one row per customer, project, activity and user with
// the summed duration (Calc_duratie, a fraction of a day, and Uren_decimaal, in hours) and the amounts in euros
// (Omzet, Kosten, Marge), each rounded to the cent. An entry whose times cannot be counted counts 0 and is added
// to `uncounted`. Nothing when the statement finds no row.
std::optional<ReportDataset> dataset(Statement &query, UncountedEntries &uncounted);

// The amount of `minutes` at an hourly `rate` in euros, in whole cents, rounded half away from zero. A line is
// rounded once, from its summed minutes; totals add rounded lines, so that they add up on paper.
qint64 cents(qint64 minutes, double rate);

ReportDefinition definition(const ReportFrame::Translator &translate, const QDate &from, const QDate &to);

// The note in the window and on the report's first page.
extern const QString RatesNote;

} // namespace OmzetPerKlantProjectReport
