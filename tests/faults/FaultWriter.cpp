// A second process for the fault tests, working on a database file through the program's own store classes.
//
//   faults_writer insert <database>     saves hour entries one after the other, printing each new key once
//                                       its insert has returned, until it is killed
//   faults_writer lock <database> <how> [ms]
//                                       begins a transaction ("immediate" or "exclusive"), prints "locked"
//                                       and holds it for `ms` milliseconds, or until its standard input closes

#include "DatabaseConnection.h"
#include "SqlValues.h"
#include "Statement.h"
#include "StatementError.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace {

int insertUntilKilled(const QString &connectionName)
{
    Statement insert(connectionName);
    Statement newKey(connectionName);
    for (int n = 1;; ++n) {
        insert.clear();
        insert.add(QStringLiteral("insert into urenregistratie"));
        insert.add(QStringLiteral("(Uren_fk_gebruiker, Uren_datum, Uren_tijd_van, Uren_tijd_tot, Uren_fk_klant,"));
        insert.add(QStringLiteral(" Uren_fk_project, Uren_fk_activiteit, Uren_opmerkingen, Uren_datum_mysql)"));
        insert.add(QStringLiteral("values (1, '05-03-2007', '08:00', '09:00', 1, 1, 1, ") +
                   SqlValues::QuotedText(QStringLiteral("entry %1").arg(n)) + QStringLiteral(", '20070305')"));
        insert.exec();
        newKey.clear();
        newKey.add(QStringLiteral("select max(Uren_seqnr) m1 from urenregistratie"));
        newKey.open();
        std::printf("%d %d\n", newKey.integer(QStringLiteral("m1")), n);
        std::fflush(stdout);
    }
}

int holdLock(const QString &connectionName, const QString &how, int holdMs)
{
    Statement begin(connectionName);
    begin.add(QStringLiteral("begin ") + how);
    begin.exec();
    std::printf("locked\n");
    std::fflush(stdout);
    if (holdMs > 0) {
        QThread::msleep(holdMs);
    } else {
        while (std::getchar() != EOF) {
        }
    }
    Statement rollback(connectionName);
    rollback.add(QStringLiteral("rollback"));
    rollback.exec();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: faults_writer insert <database> | lock <database> immediate|exclusive [ms]\n");
        return 2;
    }
    DatabaseConnection connection;
    if (!connection.connectLocal(arguments[2])) {
        std::fprintf(stderr, "%s\n", qPrintable(DatabaseConnection::ConnectFailedMessage));
        return 1;
    }
    try {
        if (arguments[1] == QLatin1String("insert"))
            return insertUntilKilled(connection.name());
        if (arguments[1] == QLatin1String("lock") && arguments.size() >= 4)
            return holdLock(connection.name(), arguments[3], arguments.value(4).toInt());
    } catch (const StatementError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    std::fprintf(stderr, "unknown command\n");
    return 2;
}
