/*
 * Reads a three-node Galera test cluster's settings from environment variables and reports which
 * ones are missing. It also turns a node into a MariaDbTestServer, kills a node's server process
 * and reruns the start script.
 */
#include "GaleraTestCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <sys/types.h>

GaleraTestCluster GaleraTestCluster::fromEnvironment()
{
    GaleraTestCluster cluster;
    // The list is comma-separated, e.g. "db1:3306,db2:3306,db3:3306"; when the variable is unset
    // or empty, nodes keeps its default.
    const QString nodes = qEnvironmentVariable("VEK_GALERA_NODES");
    if (!nodes.isEmpty())
        cluster.nodes = nodes.split(QLatin1Char(','));
    cluster.folder = qEnvironmentVariable("VEK_GALERA_DIR");
    cluster.startScript = qEnvironmentVariable("VEK_GALERA_START");
    cluster.user = qEnvironmentVariable("VEK_MARIADB_USER");
    cluster.password = qEnvironmentVariable("VEK_MARIADB_PASSWORD");
    return cluster;
}

QString GaleraTestCluster::missing() const
{
    // Returns an empty string when every setting is present; nodes must hold exactly three
    // entries.
    QStringList names;
    if (nodes.size() != 3)
        names << QStringLiteral("VEK_GALERA_NODES");
    if (folder.isEmpty())
        names << QStringLiteral("VEK_GALERA_DIR");
    if (startScript.isEmpty())
        names << QStringLiteral("VEK_GALERA_START");
    if (user.isEmpty() || password.isEmpty())
        names << QStringLiteral("VEK_MARIADB_USER or VEK_MARIADB_PASSWORD");
    return names.join(QStringLiteral(", "));
}

MariaDbTestServer GaleraTestCluster::node(int index) const
{
    MariaDbTestServer server;
    // "db2:3307" gives host "db2" and port "3307"; an index outside nodes gives an empty host and
    // port, because value() returns an empty string.
    server.host = nodes.value(index).section(QLatin1Char(':'), 0, 0);
    server.port = nodes.value(index).section(QLatin1Char(':'), 1);
    server.user = user;
    server.password = password;
    return server;
}

bool GaleraTestCluster::kill(int index) const
{
    // Index 0 reads node1/mysqld.pid, so folder holds one numbered subfolder per node.
    QFile pidFile(QDir(folder).filePath(QStringLiteral("node%1/mysqld.pid").arg(index + 1)));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong());
    if (pid <= 0 || ::kill(pid, SIGKILL) != 0)
        return false;
    // Gone once the process no longer exists (a dead child of another process may linger as a zombie, which
    // signal 0 still reaches, so its state is read too).
    for (int waited = 0; waited < 100; ++waited) {
        // The third field of stat is the process state; an unreadable stat means the process is
        // gone. This waits at most 100 × 50 ms, about five seconds.
        QFile state(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!state.open(QIODevice::ReadOnly) ||
            QString::fromLatin1(state.readAll()).section(QLatin1Char(' '), 2, 2) == QLatin1String("Z"))
            return true;
        QThread::msleep(50);
    }
    return false;
}

bool GaleraTestCluster::startAgain() const
{
    QProcess start;
    start.setProcessChannelMode(QProcess::MergedChannels);
    start.start(QStringLiteral("sh"), {startScript});
    // Waits up to five minutes; on a timeout or a nonzero exit, the merged output is logged.
    if (!start.waitForFinished(5 * 60 * 1000) || start.exitCode() != 0) {
        qWarning("%s", start.readAll().constData());
        return false;
    }
    return true;
}
