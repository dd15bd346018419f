#pragma once

class QSqlDatabase;

// A small, realistic data set for trying the program: users with each kind of rights, customers, active and
// inactive projects, activities with rates and both counting flags, the links between them, and hour entries
// on the working days of the past weeks up to today (taken from the program's clock).
namespace DemoData {

// Adds the data set; throws std::runtime_error when a row cannot be written.
void add(QSqlDatabase &db);

} // namespace DemoData
