#pragma once

#include <QString>

class QSqlDatabase;

// Whether an open connection to a server talks, encrypted, to the server it was opened to. With the certificate
// of an authority in the settings, the client library checks that the server's certificate is signed by it, but
// neither that the connection is encrypted at all (a server that offers no TLS, or a machine in between that hides
// it, is talked to in plain text) nor that the certificate names the host that was connected to. Both are checked
// here on the connection's own TLS session, before anything is read or written on it.
namespace ServerIdentity {

enum class Verdict {
    Trusted,
    // The authority's certificate in the settings cannot be read.
    AuthorityUnreadable,
    // The server's certificate is not signed by the authority (the connection could not be opened).
    NotSigned,
    // The connection is not encrypted.
    NotEncrypted,
    // The certificate is signed by the authority, but for another host.
    OtherName,
};

// The verdict on `db`, a connection opened with TLS settings to `host` (a name or an IP address).
Verdict of(const QSqlDatabase &db, const QString &host);

// Whether the open attempt of `db` failed on the server's certificate, by the client library's error.
bool failedOnCertificate(const QSqlDatabase &db);

} // namespace ServerIdentity
