#pragma once

#include <QSqlDatabase>
#include <QString>

// The MariaDB server that scripts/start-mariadb.sh starts for these tests, as its environment variables
// describe it. Under the test script the server is always there; a test that needs it fails when the
// variables are missing, unless a developer allows that with VEK_ALLOW_NO_MARIADB=1.
struct MariaDbTestServer
{
    QString host;
    QString port;
    QString user;
    QString password;
    QString database;      // holds a table gebruikers
    QString emptyDatabase; // has no table gebruikers
    QString adminUser;     // may do anything on the server, and grant it
    QString adminPassword;
    QString tlsAuthority;   // signed the server's TLS certificate, which names 127.0.0.1 and localhost
    QString otherAuthority; // signed nothing of this server

    static MariaDbTestServer fromEnvironment();
    // Adds the Qt connection `connectionName` to this server as `user` with `password` on `database` and opens it;
    // when the login fails, the connection stays closed and a warning says why.
    QSqlDatabase open(const QString &connectionName, const QString &user, const QString &password,
                      const QString &database) const;
    // Empty when every variable is set; otherwise which are missing.
    QString missing() const;
    static bool missingIsAllowed();
};

// Fails (or, when allowed, skips) the current test when a server that `script` starts is not described in the
// environment: `missing` names the variables that are not set.
#define VEK_REQUIRE_STARTED(missing, what, script)                                                                     \
    do {                                                                                                               \
        const QString missingVariables = (missing);                                                                    \
        if (!missingVariables.isEmpty()) {                                                                             \
            const QByteArray why = (QStringLiteral("No " what ": ") + missingVariables +                               \
                                    QStringLiteral(" not set. Run scripts/test.sh, or source " script                  \
                                                   " before ctest (VEK_ALLOW_NO_MARIADB=1 skips these tests)."))       \
                                       .toUtf8();                                                                      \
            if (MariaDbTestServer::missingIsAllowed())                                                                 \
                QSKIP(why.constData());                                                                                \
            QFAIL(why.constData());                                                                                    \
        }                                                                                                              \
    } while (false)

// Fails (or, when allowed, skips) the current test when the server is not described in the environment.
#define VEK_REQUIRE_MARIADB(server)                                                                                    \
    VEK_REQUIRE_STARTED((server).missing(), "MariaDB test server", "scripts/start-mariadb.sh")
