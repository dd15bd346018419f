#pragma once

#include "GeneratedData.h"

#include <QString>

// What goes into a new database file besides the tables and the translation rows.
struct DatabaseOptions
{
    static inline const QString DefaultAdminName = QStringLiteral("beheerder");
    static inline const QString DefaultAdminPassword = QStringLiteral("welkom");
    static constexpr int MaxNameLength = 20;

    QString adminName = DefaultAdminName;
    QString adminPassword = DefaultAdminPassword;
    bool demo = false;
    // A large generated data set instead of the demo data (no users: none).
    GeneratedData::Size generated;
};

// Makes a ready database file for the program: the schema, the translation table, the first application
// manager and optionally the demo data. The file is built under a temporary name in the same folder and
// only renamed into place when complete, so a failure never leaves a half-made file; an existing file is
// never overwritten. The new file gets the permissions the umask gives every new file.
class DatabaseBuilder
{
public:
    static bool create(const QString &path, const DatabaseOptions &options, QString &error);
};
