#pragma once

#include "ReportDataset.h"
#include "ReportDefinition.h"
#include "ReportFrame.h"
#include "UncountedEntries.h"

#include <QDate>
#include <QStringList>
#include <optional>

class Statement;

// The report of hours per user: its statement, the duration of each entry and its layout (per user, per day,
// with the day's worked hours).
namespace UrenPerGebruikerReport {

// The report statement; `userKey` limits it to one user, without it every user is reported.
QStringList statementLines(const QDate &from, const QDate &to, const std::optional<QString> &userKey);

// The columns of the report statement that dataset() reads.
const QStringList &columnsRead();
// The rows of the report statement, opened here, with the calculated field Uren_duratie: the entry's counted
// duration as a fraction of a day for activities that count (Act_meetellen 1), else 0. A counting entry whose
// times cannot be counted counts 0 and is added to `uncounted`. Nothing when the statement finds no row.
std::optional<ReportDataset> dataset(Statement &query, UncountedEntries &uncounted);

ReportDefinition definition(const ReportFrame::Translator &translate, const QDate &from, const QDate &to);

} // namespace UrenPerGebruikerReport
