// vek_bench: measures every speed and memory goal of the program against its floor, on generated databases,
// and prints the table. Without arguments it runs every group; naming groups (hours, report, startup, growth,
// server) runs only those. VEK_BENCH_DATA names the folder for the databases; the server group measures the
// hour window and the report on copies of them on the MariaDB server named by the VEK_MARIADB_* variables.

#include "BenchRun.h"
#include "CopyWeekBench.h"
#include "HourWindowBench.h"
#include "ReportBench.h"
#include "StartupBench.h"

#include <QApplication>
#include <QTimer>

namespace {

// A measurement that hangs (on a message box nobody answers, say) ends its process instead.
constexpr int ChildTimeLimitMs = 20 * 60 * 1000;

int child(const QStringList &arguments)
{
    QTimer::singleShot(ChildTimeLimitMs, [] { qFatal("the measurement took too long"); });
    const QString name = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (name == QLatin1String("hours"))
        return HourWindowBench::run(rest);
    if (name == QLatin1String("copy"))
        return CopyWeekBench::run(rest);
    if (name == QLatin1String("report"))
        return ReportBench::preview(rest);
    if (name == QLatin1String("amounts"))
        return ReportBench::amounts(rest);
    if (name == QLatin1String("pdf"))
        return ReportBench::pdf(rest);
    if (name == QLatin1String("start-program"))
        return StartupBench::program(rest);
    if (name == QLatin1String("start-bare"))
        return StartupBench::bare(rest);
    qFatal("unknown measurement %s", qPrintable(name));
}

} // namespace

int main(int argc, char **argv)
{
    // Windows are painted offscreen unless another platform is named, so that runs compare.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--child"))
        return child(arguments.mid(1));
    return BenchRun::all(arguments);
}
