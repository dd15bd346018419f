/*
 * Runs one measurement as a fresh copy of this executable, given "--child" and the arguments, and
 * collects the "name value" lines the child prints through report(). A child that times out,
 * crashes or exits non-zero is killed, its stderr is echoed, and an empty result set is returned.
 */
#include "ChildProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

namespace ChildProcess {

namespace {
constexpr int LongestRunMs = 30 * 60 * 1000;
}

void report(const QByteArray &name, double value)
{
    std::printf("%s %.6f\n", name.constData(), value);
    std::fflush(stdout);
}

Results run(const QStringList &arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
    // Thirty minutes outlasts the child's own twenty-minute limit, so a hung child normally ends
    // itself first.
    if (!child.waitForFinished(LongestRunMs) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished();
        std::fprintf(stderr, "vek_bench: %s failed:\n%s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                     child.readAllStandardError().constData());
        return {};
    }
    Results results;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        bool ok = false;
        // Only lines of exactly two space-separated fields with a numeric second field are kept;
        // any other output is ignored.
        const double value = parts.size() == 2 ? parts[1].toDouble(&ok) : 0;
        if (ok)
            results.insert(QString::fromLatin1(parts[0]), value);
    }
    return results;
}

} // namespace ChildProcess
