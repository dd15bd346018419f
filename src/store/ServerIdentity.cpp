#include "ServerIdentity.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>
#include <arpa/inet.h>
#include <memory>
#include <mysql.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

// The connection's TLS session is reached through the client library's own structures, as its installed headers
// describe them: Qt's driver opens the connection without a way to ask the library for these checks itself.
#define HAVE_TLS
#include <ma_pvio.h>
#undef HAVE_TLS

namespace {

// The client library's error when the TLS handshake or the server's certificate failed.
constexpr int TlsErrorCode = 2026;

MYSQL *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Qt's driver hands out the client library's connection under its structure's name.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "MYSQL*") != 0 && qstrcmp(handle.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<MYSQL *const *>(handle.constData());
}

SSL *sessionOf(MYSQL *mysql)
{
    if (!mysql || !mysql_get_ssl_cipher(mysql))
        return nullptr;
    const MARIADB_PVIO *pvio = mysql->net.pvio;
    return pvio && pvio->ctls ? static_cast<SSL *>(pvio->ctls->ssl) : nullptr;
}

bool isIpAddress(const QByteArray &host)
{
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.constData(), address) == 1 || inet_pton(AF_INET6, host.constData(), address) == 1;
}

bool names(X509 *certificate, const QString &host)
{
    const QByteArray name = host.toUtf8();
    if (isIpAddress(name))
        return X509_check_ip_asc(certificate, name.constData(), 0) == 1;
    return X509_check_host(certificate, name.constData(), size_t(name.size()), 0, nullptr) == 1;
}

} // namespace

namespace ServerIdentity {

Verdict of(const QSqlDatabase &db, const QString &host)
{
    SSL *session = sessionOf(handleOf(db));
    if (!session)
        return Verdict::NotEncrypted;
    if (SSL_get_verify_result(session) != X509_V_OK)
        return Verdict::NotSigned;
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(SSL_get1_peer_certificate(session), X509_free);
    if (!certificate)
        return Verdict::NotSigned;
    return names(certificate.get(), host) ? Verdict::Trusted : Verdict::OtherName;
}

bool failedOnCertificate(const QSqlDatabase &db)
{
    return db.lastError().nativeErrorCode() == QString::number(TlsErrorCode);
}

} // namespace ServerIdentity
