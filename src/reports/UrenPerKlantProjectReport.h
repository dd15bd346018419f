#pragma once

#include "ReportDataset.h"
#include "ReportDefinition.h"
#include "ReportFrame.h"

#include <QDate>
#include <QStringList>
#include <optional>

class Statement;

// The report of hours per customer and project: its statements, the summed duration of each row and its
// layout (a bar chart of the rows, then the rows per customer and project).
namespace UrenPerKlantProjectReport {

// The customers linked to a user.
QStringList customerLines(int userKey);
// The projects of the customers linked to a user; `customerKey` limits them to one customer.
QStringList projectLines(int userKey, const std::optional<QString> &customerKey);
// The report statement; each key limits it to one customer or one project.
QStringList statementLines(const QDate &from, const QDate &to, const std::optional<QString> &customerKey,
                           const std::optional<QString> &projectKey);

// The rows of the opened report statement with the calculated field Calc_duratie: Duratie_tijd (seconds)
// as a fraction of a day; a row without seconds counts 0.
ReportDataset dataset(const Statement &query);

ReportDefinition definition(const ReportFrame::Translator &translate, const QDate &from, const QDate &to);

} // namespace UrenPerKlantProjectReport
