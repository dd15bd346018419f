#pragma once

#include <QString>
#include <QVector>
#include <optional>

// The connection data of an external MySQL or MariaDB server, as the settings hold them.
struct ExternalServer
{
    // The server address: "host", "host:port", "[IPv6 address]:port" or a bare IPv6 address. Empty leaves the
    // choice to the client library, which then looks for a server on this computer. The nodes of a cluster are
    // named one after another, separated by commas: "host1:port,host2:port,host3:port".
    QString address;
    QString database;
    QString user;
    QString password;
    // A certificate authority's file: when set, the connection is encrypted with TLS.
    QString certificateAuthority;

    struct HostAndPort
    {
        QString host;
        // 0: the client library's default, the port of its settings or else 3306.
        int port = 0;
    };
    // The host and port of `address`; nothing when the port is not a number from 1 to 65535.
    static std::optional<HostAndPort> split(const QString &address);
    // Every node `address` names, in its order; nothing when one of them is malformed or empty.
    static std::optional<QVector<HostAndPort>> nodes(const QString &address);
    // Whether every node of `address` is this computer (its loopback: localhost, 127.0.0.0/8, ::1); an empty
    // address is the client library's local socket.
    static bool isLoopback(const QString &address);
};
