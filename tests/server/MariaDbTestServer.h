#pragma once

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

    static MariaDbTestServer fromEnvironment();
    // Empty when every variable is set; otherwise which are missing.
    QString missing() const;
    static bool missingIsAllowed();
};

// Fails (or, when allowed, skips) the current test when the server is not described in the environment.
#define VEK_REQUIRE_MARIADB(server)                                                                                    \
    do {                                                                                                               \
        const QString missingVariables = (server).missing();                                                           \
        if (!missingVariables.isEmpty()) {                                                                             \
            const QByteArray why = ("No MariaDB test server: " + missingVariables +                                    \
                                    " not set. Run scripts/test.sh, or source scripts/start-mariadb.sh "               \
                                    "before ctest (VEK_ALLOW_NO_MARIADB=1 skips these tests).")                        \
                                       .toUtf8();                                                                      \
            if (MariaDbTestServer::missingIsAllowed())                                                                 \
                QSKIP(why.constData());                                                                                \
            QFAIL(why.constData());                                                                                    \
        }                                                                                                              \
    } while (false)
