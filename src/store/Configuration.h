#pragma once

#include <QString>

// The nine settings of the program, as held in memory: passwords in plain text.
struct Configuration
{
    QString Databasefile = QStringLiteral("C:\\VEK Rozuvadovazivad\\Database\\VEK Rozuvadovazivad.db");
    QString Hostname;
    QString Catalog;
    QString Username;
    QString Password;
    QString LastUsername;
    QString LastPassword;
    int Language = 1;
    bool Rememberpassword = false;
};
