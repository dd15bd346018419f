#pragma once

#include "Configuration.h"

// Settings with every value set apart from its default, for round trips through the settings file.
inline Configuration sampleConfiguration()
{
    Configuration c;
    c.Databasefile = QStringLiteral("/data/uren.db");
    c.Backups = 4;
    c.Hostname = QStringLiteral("db.example.org");
    c.Catalog = QStringLiteral("uren");
    c.Username = QStringLiteral("vek");
    c.Password = QStringLiteral("s3cret");
    c.LastUsername = QStringLiteral("Anna");
    c.LastPassword = QStringLiteral("welkom");
    c.Language = 3;
    c.Rememberpassword = true;
    return c;
}
