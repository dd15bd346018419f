#pragma once

#include <QString>

// The settings of the program, as held in memory: passwords in plain text.
struct Configuration
{
    // Whether the data live on the external server rather than in the local file (key Active of
    // Database_mysql; absent in files of earlier versions, which keeps them local).
    bool ExternalDatabase = false;
    QString Databasefile = QStringLiteral("C:\\VEK Rozuvadovazivad\\Database\\VEK Rozuvadovazivad.db");
    // How many backups of the database file are kept, one made at every start (key Backups of
    // Database_sqlite); 0 makes none.
    int Backups = 10;
    QString Hostname;
    QString Catalog;
    QString Username;
    QString Password;
    // The certificate of the authority that signed the server's TLS certificate (key SslCa of Database_mysql):
    // when set, the connection to the server is encrypted with TLS.
    QString SslCa;
    // Without a user name for the server, every person logs in to it with a server account of their own (secure
    // team mode): the login window's name and password are the server's, and the settings hold no server password.
    bool personalServerAccounts() const { return ExternalDatabase && Username.isEmpty(); }
    QString LastUsername;
    QString LastPassword;
    int Language = 1;
    bool Rememberpassword = false;
};
