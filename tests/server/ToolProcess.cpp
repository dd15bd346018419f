/*
 * Runs the database tool once. It writes `input` and closes standard input so the tool sees the
 * end of it, then waits up to 120000 ms for the tool to finish.
 */
#include "ToolProcess.h"

#include <QProcess>

ToolRun runTool(const QStringList &arguments, const QProcessEnvironment &environment, const QByteArray &input)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VEK_DATABASE_TOOL), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    const QString standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    // A crash gives -1 as exit code. `output` is all of standard output followed by all of
    // standard error, not the two interleaved.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, standardOutput,
            standardOutput + QString::fromLocal8Bit(process.readAllStandardError())};
}
