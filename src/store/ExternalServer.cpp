/*
 * Parses the server address setting into host and port pairs and tells whether it names only this
 * computer. split() reads one node in any of its shapes, nodes() cuts a comma list and passes each
 * part through split(), and isLoopback() tests every node nodes() gives. An address nodes()
 * rejects is never loopback.
 */
#include "ExternalServer.h"

#include <QStringList>
#include <algorithm>

std::optional<ExternalServer::HostAndPort> ExternalServer::split(const QString &address)
{
    const QString trimmed = address.trimmed();
    HostAndPort result;
    QString portText;
    // Bracketed IPv6: the host is what lies inside the brackets, and after them only nothing or
    // ":port" may follow, e.g. "[::1]:3307" gives host "::1" and port 3307.
    if (trimmed.startsWith(QLatin1Char('['))) {
        const int close = trimmed.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        result.host = trimmed.mid(1, close - 1);
        const QString rest = trimmed.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return std::nullopt;
            portText = rest.mid(1);
        }
    } else if (trimmed.count(QLatin1Char(':')) == 1) {
        const int colon = trimmed.indexOf(QLatin1Char(':'));
        result.host = trimmed.left(colon);
        portText = trimmed.mid(colon + 1);
    } else {
        // A bare host, or a bare IPv6 address with its many colons.
        result.host = trimmed;
        return result;
    }
    // The port text is still null only when a bracketed address had nothing after "]"; the port
    // then stays 0.
    if (portText.isNull())
        return result;
    bool ok = false;
    const int port = portText.toInt(&ok);
    // toInt() accepts a leading plus, so "+3306" is refused here; 0 and 65536 fall outside the
    // range.
    if (!ok || port < 1 || port > 65535 || portText.startsWith(QLatin1Char('+')))
        return std::nullopt;
    result.port = port;
    return result;
}

std::optional<QVector<ExternalServer::HostAndPort>> ExternalServer::nodes(const QString &address)
{
    // Splitting an empty address gives one empty part, so the result always holds at least one
    // node; empty gives a single node with an empty host and port 0.
    const QStringList parts = address.split(QLatin1Char(','));
    QVector<HostAndPort> result;
    for (const QString &part : parts) {
        const auto node = split(part);
        // An empty address alone leaves the choice to the client library; an empty place in a list is a typing
        // error.
        if (!node || (parts.size() > 1 && node->host.isEmpty()))
            return std::nullopt;
        result << *node;
    }
    return result;
}

bool ExternalServer::isLoopback(const QString &address)
{
    const auto named = nodes(address);
    if (!named)
        return false;
    return std::all_of(named->cbegin(), named->cend(), [](const HostAndPort &node) {
        return node.host.isEmpty() || node.host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
               node.host == QLatin1String("::1") ||
               (node.host.startsWith(QLatin1String("127.")) && node.host.count(QLatin1Char('.')) == 3);
    });
}
