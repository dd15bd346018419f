#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One run of the vek-database program built with the tests.
struct ToolRun
{
    int exitCode;
    QString standardOutput;
    // Standard output and standard error together, for checking messages.
    QString output;
};

// Runs the tool with `arguments` in `environment`; `input` is all it gets on standard input.
ToolRun runTool(const QStringList &arguments,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                const QByteArray &input = {});
