#pragma once

#include "DataPlaces.h"

#include <QString>

// The first start of a program whose settings live in the user's own folders (see DataPlaces): it makes the
// settings folder, records the user's own database in the settings when they name none, and offers to make that
// database when it does not exist yet. The program makes no tables itself: the database tool makes the database,
// run as a separate process. What is asked and what fails is told through the message service; a database that is
// refused or cannot be made is then reported by the main window's start-up like any missing database file.
class FirstStart
{
public:
    // Making a new, empty database takes well under a second; a tool that takes this long is stuck.
    static constexpr int ToolTimeoutMs = 120000;

    // `databaseTool`: the database tool's executable; empty when none was found.
    FirstStart(DataPlaces places, QString databaseTool);

    // Runs before the main window reads the settings.
    void run() const;

    // The database tool of this program: the one beside the executable, else the first in PATH; empty when none is
    // found.
    static QString findDatabaseTool();

private:
    // Makes the database file with the tool; tells the user when it could not be made.
    void makeDatabase(const QString &file, int language) const;

    DataPlaces m_places;
    QString m_databaseTool;
};
