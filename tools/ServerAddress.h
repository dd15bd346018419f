#pragma once

#include <QString>

// Where a database on a MariaDB or MySQL server is: mysql://USER@HOST:PORT/NAME, the port optional. The
// password never is part of the address.
struct ServerAddress
{
    static constexpr int DefaultPort = 3306;

    QString user;
    QString host;
    int port = DefaultPort;
    QString database;

    // Whether a command line argument is meant as a server address rather than a file name.
    static bool looksLikeAddress(const QString &text);
    // Reads an address; on a malformed one returns false and says what is wrong in `error`.
    static bool parse(const QString &text, ServerAddress &address, QString &error);
    // USER@HOST:PORT/NAME, for messages.
    QString describe() const;
};
