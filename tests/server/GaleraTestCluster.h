#pragma once

#include "MariaDbTestServer.h"

#include <QStringList>

// The three-node Galera cluster that scripts/start-galera.sh starts for these tests, as its environment variables
// describe it; its test user is the one of the MariaDB test server. A test that needs it fails when the variables
// are missing, unless a developer allows that with VEK_ALLOW_NO_MARIADB=1.
struct GaleraTestCluster
{
    QStringList nodes; // 127.0.0.1:PORT of each node
    QString folder;
    QString startScript;
    QString user;
    QString password;

    static GaleraTestCluster fromEnvironment();
    // Empty when every variable is set; otherwise which are missing.
    QString missing() const;

    // Every node, as the settings name them: HOST:PORT,HOST:PORT,HOST:PORT.
    QString address() const { return nodes.join(QLatin1Char(',')); }
    // Node `index` (from 0) as a single server, for the database tool and for connections of a test's own.
    MariaDbTestServer node(int index) const;
    // Ends node `index` at once, as a power cut would.
    bool kill(int index) const;
    // Starts the nodes that are down and waits until they have joined the cluster again.
    bool startAgain() const;
};

// Fails (or, when allowed, skips) the current test when the cluster is not described in the environment.
#define VEK_REQUIRE_GALERA(cluster)                                                                                    \
    VEK_REQUIRE_STARTED((cluster).missing(), "Galera test cluster", "scripts/start-galera.sh")
