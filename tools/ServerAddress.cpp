#include "ServerAddress.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

const QString Scheme = QStringLiteral("mysql");
constexpr int MaxDatabaseNameLength = 64;

} // namespace

bool ServerAddress::looksLikeAddress(const QString &text)
{
    return text.contains(QLatin1String("://"));
}

bool ServerAddress::parse(const QString &text, ServerAddress &address, QString &error)
{
    // Reset first, so that a failing parse leaves an empty address.
    address = ServerAddress();
    const auto fail = [&error, &text](const QString &why) {
        error = QStringLiteral("the server address %1 %2; write it as mysql://USER@HOST:PORT/NAME").arg(text, why);
        return false;
    };
    // The nodes after the first are taken out of the address before it is read as a URL, which knows one host.
    const int authorityStart = text.indexOf(QLatin1String("://"));
    const int pathStart = authorityStart < 0 ? -1 : text.indexOf(QLatin1Char('/'), authorityStart + 3);
    const QString authority = authorityStart < 0
                                  ? QString()
                                  : text.mid(authorityStart + 3, pathStart < 0 ? -1 : pathStart - authorityStart - 3);
    const int hostsStart = authority.lastIndexOf(QLatin1Char('@')) + 1;
    QStringList furtherNodes = authority.mid(hostsStart).split(QLatin1Char(','));
    const QString firstNode = furtherNodes.takeFirst();
    QVector<ExternalServer::HostAndPort> further;
    for (const QString &node : std::as_const(furtherNodes)) {
        const auto split = ExternalServer::split(node);
        if (!split || split->host.isEmpty() || node.trimmed() != node)
            return fail(QStringLiteral("names a malformed server \"%1\"").arg(node));
        // A further node without a port gets DefaultPort.
        further.append({split->host, split->port > 0 ? split->port : DefaultPort});
    }
    const QString oneNode = furtherNodes.isEmpty() ? text
                                                   : text.left(authorityStart + 3) + authority.left(hostsStart) +
                                                         firstNode + (pathStart < 0 ? QString() : text.mid(pathStart));
    const QUrl url(oneNode, QUrl::StrictMode);
    if (!url.isValid())
        return fail(QStringLiteral("is malformed (%1)").arg(url.errorString()));
    if (url.scheme() != Scheme)
        return fail(QStringLiteral("does not begin with mysql://"));
    // The colon test also refuses vek:@db, whose password is empty.
    if (!url.password().isEmpty() || url.userInfo().contains(QLatin1Char(':')))
        return fail(QStringLiteral("holds a password; give it in VEK_DATABASE_PASSWORD or type it when asked"));
    if (url.userName().isEmpty())
        return fail(QStringLiteral("names no user"));
    if (url.host().isEmpty())
        return fail(QStringLiteral("names no server"));
    // port() is -1 when no port is named, so only an explicit 0 is refused here.
    if (url.port() == 0)
        return fail(QStringLiteral("has port 0"));
    if (url.hasQuery() || url.hasFragment())
        return fail(QStringLiteral("has more after the database name"));
    static const QRegularExpression name(QStringLiteral("^/([A-Za-z0-9_$]+)$"));
    const QRegularExpressionMatch match = name.match(url.path());
    if (!match.hasMatch())
        return fail(QStringLiteral("names no database, or one with other characters than letters, digits, _ and $"));
    if (match.captured(1).size() > MaxDatabaseNameLength)
        return fail(QStringLiteral("names a database longer than %1 characters").arg(MaxDatabaseNameLength));

    address.user = url.userName();
    // port(DefaultPort) gives 3306 when the address names no port.
    address.nodes.append({url.host(), url.port(DefaultPort)});
    address.nodes += further;
    address.database = match.captured(1);
    return true;
}

QString ServerAddress::describe() const
{
    QStringList named;
    for (const ExternalServer::HostAndPort &node : nodes) {
        // An IPv6 host gets brackets so that its colons are not read as the port: nodes db1 and
        // ::1 with port 3307 read as vek@db1:3306,[::1]:3307/uren.
        const QString host =
            node.host.contains(QLatin1Char(':')) ? QLatin1Char('[') + node.host + QLatin1Char(']') : node.host;
        named << QStringLiteral("%1:%2").arg(host).arg(node.port);
    }
    return QStringLiteral("%1@%2/%3").arg(user, named.join(QLatin1Char(',')), database);
}
