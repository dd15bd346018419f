#include "ServerAddress.h"

#include <QRegularExpression>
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
    address = ServerAddress();
    const auto fail = [&error, &text](const QString &why) {
        error = QStringLiteral("the server address %1 %2; write it as mysql://USER@HOST:PORT/NAME").arg(text, why);
        return false;
    };
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return fail(QStringLiteral("is malformed (%1)").arg(url.errorString()));
    if (url.scheme() != Scheme)
        return fail(QStringLiteral("does not begin with mysql://"));
    if (!url.password().isEmpty() || url.userInfo().contains(QLatin1Char(':')))
        return fail(QStringLiteral("holds a password; give it in VEK_DATABASE_PASSWORD or type it when asked"));
    if (url.userName().isEmpty())
        return fail(QStringLiteral("names no user"));
    if (url.host().isEmpty())
        return fail(QStringLiteral("names no server"));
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
    address.host = url.host();
    address.port = url.port(DefaultPort);
    address.database = match.captured(1);
    return true;
}

QString ServerAddress::describe() const
{
    return QStringLiteral("%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}
