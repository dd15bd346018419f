#pragma once

#include "PreparedReport.h"
#include "ReportExports.h"

#include <QString>
#include <memory>

class QProgressDialog;
class Shell;

// Sends a prepared report to the printer or to a file the user chooses, and tells the user when that fails.
// The report windows and the preview window share it.
class ReportOutputs
{
public:
    // `name`: the report's name, proposed as the file name.
    ReportOutputs(Shell &shell, QString name);

    void print(const PreparedReport &report);
    void exportSpreadsheet(const PreparedReport &report);
    void exportPdf(const PreparedReport &report);
    void exportJpeg(const PreparedReport &report);

    // Asks through the message service for the file to write, proposing the report's name with `suffix` in the
    // home folder, and adds the suffix to a name chosen without one; empty when the user cancelled.
    QString chooseFile(const QString &caption, const QString &filter, const QString &suffix) const;

    static const QString WriteFailedMessage;
    static const QString PrintFailedMessage;

private:
    std::unique_ptr<QProgressDialog> progressDialog(const QString &text, int pages) const;
    // Reports the pages done on `dialog`.
    static ReportExports::Progress shownOn(QProgressDialog &dialog);
    using Writer = bool (*)(const PreparedReport &, const QString &, const ReportExports::Progress &);
    void exportTo(const PreparedReport &report, const QString &caption, const QString &filter, const QString &suffix,
                  Writer write);

    Shell &m_shell;
    QString m_name;
};
