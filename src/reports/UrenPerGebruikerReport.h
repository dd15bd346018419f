#pragma once

#include "ReportDataset.h"
#include "ReportDefinition.h"
#include "ReportFrame.h"

#include <QDate>
#include <QStringList>
#include <optional>

class Statement;

// The report of hours per user: its statement, the duration of each entry and its layout (per user, per day,
// with the day's worked hours).
namespace UrenPerGebruikerReport {

// The report statement; `userKey` limits it to one user, without it every user is reported.
QStringList statementLines(const QDate &from, const QDate &to, const std::optional<QString> &userKey);

// The minutes between two "hh:mm" times of day; nothing when a time cannot be read or the end lies before
// the start.
std::optional<int> minutesBetween(const QString &from, const QString &to);

// The rows of the opened report statement with the calculated field Uren_duratie: the entry's duration as a
// fraction of a day for activities that count (Act_meetellen 1), else 0. When a counting entry's times
// cannot be read, or its end lies before its start, returns false with `error` naming it: the message
// followed by the values of its placeholders.
bool dataset(const Statement &query, ReportDataset &data, QStringList &error);

ReportDefinition definition(const ReportFrame::Translator &translate, const QDate &from, const QDate &to);

} // namespace UrenPerGebruikerReport
