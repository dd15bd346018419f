#pragma once

#include "ExternalServer.h"

#include <QString>
#include <QVector>

// Where a database on a MariaDB or MySQL server is: mysql://USER@HOST:PORT/NAME, the port optional. The nodes of
// a cluster are named one after another, separated by commas: mysql://USER@HOST1:PORT,HOST2:PORT/NAME. The
// password never is part of the address.
struct ServerAddress
{
    static constexpr int DefaultPort = 3306;

    QString user;
    // The nodes in the order named, each with its port (DefaultPort where none is named).
    QVector<ExternalServer::HostAndPort> nodes;
    QString database;

    // Whether a command line argument is meant as a server address rather than a file name.
    static bool looksLikeAddress(const QString &text);
    // Reads an address; on a malformed one returns false and says what is wrong in `error`.
    static bool parse(const QString &text, ServerAddress &address, QString &error);
    // USER@HOST:PORT/NAME (every node), for messages.
    QString describe() const;
};
