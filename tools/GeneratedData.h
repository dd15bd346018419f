#pragma once

#include <QtGlobal>

class QSqlDatabase;

// A large, realistic data set for measuring the program on big databases: `users` users (besides the first
// application manager), customers, projects and activities in proportion, each user linked to a few
// customers, each customer to its projects, each project to a few activities, and `entries` hour entries
// spread over the working days of the years before today, four to a day per user. The same seed always
// gives the same data.
namespace GeneratedData {

struct Size
{
    int users = 0;
    int entries = 0;
    quint32 seed = 1;
};

// Adds the data set; throws std::runtime_error when a row cannot be written.
void add(QSqlDatabase &db, const Size &size);

} // namespace GeneratedData
