#pragma once

#include <QString>
#include <QStringList>

// Looks whether a database file is fit for the program: SQLite's own check of every page, row and index, and
// every table that the tool gives a new database. The file is only read.
namespace DatabaseCheck {

// The problems found in the file at `path`, one text each; empty when the file is in order. Throws ToolError
// when the file cannot be opened.
QStringList problems(const QString &path);

} // namespace DatabaseCheck
