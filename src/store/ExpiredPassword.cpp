/*
 * Sets a new password for an account whose password has expired by logging in through the MySQL
 * client library itself rather than through Qt's driver. prepared() builds one configured handle
 * per attempt; replace() turns the address into nodes, tries them in order, and on the first login
 * that succeeds sends one SET PASSWORD statement and returns. A failed login is remembered and the
 * next node is tried. Each handle is closed by its unique_ptr when it leaves scope, early returns
 * included.
 */
#include "ExpiredPassword.h"

#include "DatabaseConnection.h"

#include <QByteArray>
#include <QVector>
#include <memory>
#include <mysql.h>

namespace {

using Connection = std::unique_ptr<MYSQL, decltype(&mysql_close)>;

// A fresh handle with the connect timeout and utf8mb4 set, and the flag that tells the server this
// client can handle an expired password, so such a login is let in to choose a new one. With a
// certificate authority, TLS is enforced and the server's certificate verified.
Connection prepared(const ExternalServer &server)
{
    Connection mysql(mysql_init(nullptr), mysql_close);
    if (!mysql)
        return mysql;
    const unsigned int timeout = DatabaseConnection::TimeoutSeconds;
    const my_bool yes = 1;
    mysql_options(mysql.get(), MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(mysql.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_options(mysql.get(), MYSQL_OPT_CAN_HANDLE_EXPIRED_PASSWORDS, &yes);
    if (!server.certificateAuthority.isEmpty()) {
        const QByteArray authority = server.certificateAuthority.toLocal8Bit();
        mysql_options(mysql.get(), MYSQL_OPT_SSL_CA, authority.constData());
        mysql_options(mysql.get(), MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &yes);
        mysql_options(mysql.get(), MYSQL_OPT_SSL_ENFORCE, &yes);
    }
    return mysql;
}

} // namespace

namespace ExpiredPassword {

QString replace(const ExternalServer &server, const QString &newPassword)
{
    const auto nodes = ExternalServer::nodes(server.address);
    if (!nodes)
        return QStringLiteral("%1: no valid server address").arg(server.address);
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray database = server.database.toUtf8();
    QString failure;
    for (const ExternalServer::HostAndPort &node : *nodes) {
        Connection mysql = prepared(server);
        if (!mysql)
            return QStringLiteral("out of memory");
        const QByteArray host = node.host.toUtf8();
        // An empty host is passed as null so the client library picks its local default; port 0
        // likewise leaves the port to the library.
        if (!mysql_real_connect(mysql.get(), host.isEmpty() ? nullptr : host.constData(), user.constData(),
                                password.constData(), database.constData(), unsigned(node.port), nullptr, 0)) {
            failure = QString::fromUtf8(mysql_error(mysql.get()));
            continue;
        }
        // The password as a text of the statement, escaped by the client library for the session's character
        // set and mode.
        const QByteArray chosen = newPassword.toUtf8();
        // Escaping at most doubles each byte and adds a closing zero, so 2n+1 bytes always
        // suffice; the buffer is then cut to the length the call returns.
        QByteArray escaped(chosen.size() * 2 + 1, '\0');
        escaped.resize(
            qsizetype(mysql_real_escape_string(mysql.get(), escaped.data(), chosen.constData(), chosen.size())));
        const QByteArray statement = "set password = password('" + escaped + "')";
        // Once a login has succeeded, a failing statement ends the call with that node's error; no
        // further node is tried.
        if (mysql_real_query(mysql.get(), statement.constData(), statement.size()) != 0)
            return QString::fromUtf8(mysql_error(mysql.get()));
        return QString();
    }
    // Reached only when no node accepted the login; holds the error of the last node tried.
    return failure;
}

} // namespace ExpiredPassword
