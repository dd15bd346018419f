#pragma once

#include "GeneratedData.h"

#include <QString>

class DatabaseTarget;

// What goes into a new database besides the tables and the translation rows.
struct DatabaseOptions
{
    static inline const QString DefaultAdminName = QStringLiteral("beheerder");
    static inline const QString DefaultAdminPassword = QStringLiteral("welkom");
    static constexpr int MaxNameLength = 20;

    QString adminName = DefaultAdminName;
    QString adminPassword = DefaultAdminPassword;
    bool demo = false;
    // On a server: the team shares one server account instead of each person logging in with their own.
    bool sharedAccount = false;
    // A large generated data set instead of the demo data (no users: none).
    GeneratedData::Size generated;
};

// Makes a ready database for the program: the schema, the translation table, the first application manager
// and optionally the demo or generated data. A failure leaves no half-made database (see the targets).
class DatabaseBuilder
{
public:
    // A new database file (see FileTarget).
    static bool create(const QString &path, const DatabaseOptions &options, QString &error);
    static bool create(DatabaseTarget &target, const DatabaseOptions &options, QString &error);
    // Builds the database on `target` without undoing anything when it fails (for a caller that does more in the
    // same attempt). Throws ToolError.
    static void build(DatabaseTarget &target, const DatabaseOptions &options);
};
