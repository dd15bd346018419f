#pragma once

#include "EntryFile.h"
#include "ReportFrame.h"
#include "Shell.h"
#include "UncountedEntries.h"

#include <QDate>
#include <QStringList>
#include <optional>

class Statement;

// The export of every hour entry of a period, one row per entry, ordered by user, day and start time, for an
// accountant or a payroll program. The rows are read and written one at a time, so that a database of a million
// entries is exported without holding them.
namespace EntryExport {

// The statement of the entries from `from` to `to`, both included; `userKey` limits it to one user's entries.
// An entry whose user, customer, project or activity is gone is still exported, with that name empty.
QStringList statementLines(const QDate &from, const QDate &to, const std::optional<QString> &userKey);

// The user whose entries `user` may export when `chosen` (a user's key, or none for every user) is asked for: a
// main user or an application manager any user or all, everyone else only their own entries.
std::optional<QString> permittedUserKey(const CurrentUser &user, const std::optional<QString> &chosen);

// The header row, translated.
QStringList titles(const ReportFrame::Translator &translate);

enum class Outcome {
    Written,
    NoEntries, // nothing written: no file is left
    Failed,    // the file could not be written: no file is left, and an existing one is as it was
};
struct Result
{
    Outcome outcome = Outcome::Failed;
    int entries = 0;
};

// Runs `lines` on `query` and writes every entry it reads into `file` at `path`: under a temporary name in the same
// folder, which replaces `path` only when the whole file is written. Entries whose times cannot be counted keep
// their length empty and are added to `uncounted`. A failing statement throws as Statement does, leaving no file.
Result write(Statement &query, const QStringList &lines, EntryFile &file, const QString &path,
             const ReportFrame::Translator &translate, UncountedEntries &uncounted);

} // namespace EntryExport
