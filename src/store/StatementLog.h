#pragma once

#include <QString>
#include <functional>

class Statement;

// The statement log: every opened statement is recorded in table Query_log, which is emptied at start-up.
namespace StatementLog {

inline const QString FailedMessage = QStringLiteral("Kan query niet opslaan in log.");

// Records the whole text of `logged` (each line followed by CR LF) with the database's current date and time.
// Returns false when the row could not be written; the caller reports FailedMessage.
// With `withoutSync` (a file in write-ahead-log mode) the row is written without waiting for the disk: the
// log is never read back, and the next save's sync takes it to the disk as well.
// On a server the row is not written at once: it travels in the request that runs `logged` (see
// QueuedStatements), so that logging costs no wait of its own on the network; the function returns true, and
// `failedLater` runs when the row turns out not to be written.
bool LogQuery(const Statement &logged, bool withoutSync = false, std::function<void()> failedLater = {});

// Removes every row of `table`. A failure throws StatementError to the caller.
void ClearTable(Statement &scratch, const QString &table);

} // namespace StatementLog
