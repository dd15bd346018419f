#include "ReportBench.h"

#include "BenchData.h"
#include "BenchProgram.h"
#include "ChildProcess.h"
#include "LoggedStatements.h"
#include "QtMessageService.h"
#include "RemoteLine.h"
#include "ReportWindow.h"
#include "TFormMain.h"
#include "Timing.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <vector>

namespace {

struct ReportArguments
{
    QString settings;
    BenchData::Period period;
};

ReportArguments reportArguments(const QStringList &arguments)
{
    if (arguments.size() != 3)
        qFatal("usage: SETTINGS FROM TO");
    return {arguments[0], {BenchData::dateFromArgument(arguments[1]), BenchData::dateFromArgument(arguments[2])}};
}

// A report window by the action that opens it and its class.
struct ReportKind
{
    const char *action;
    const char *kind;
};
constexpr ReportKind HoursPerUser{"UrenPerGebruiker", "TFormUrenPerGebruiker"};
constexpr ReportKind AmountsPerCustomer{"OmzetPerKlantProject", "TFormOmzetPerKlantProject"};

// A report window in the running program, set to all users or customers over a period.
class OpenReport
{
public:
    OpenReport(const ReportArguments &arguments, const ReportKind &report) : m_program(arguments.settings)
    {
        m_program.login();
        m_window = qobject_cast<ReportWindow *>(
            m_program.open(QString::fromLatin1(report.action), QString::fromLatin1(report.kind)));
        child<QDateEdit>(QStringLiteral("DateTimePicker1"))->setDate(arguments.period.from);
        child<QDateEdit>(QStringLiteral("DateTimePicker2"))->setDate(arguments.period.to);
        child<QRadioButton>(QStringLiteral("RadioButton2"))->click();
    }

    QString connectionName() { return m_program.main().connectionName(); }

    // Presses "Op scherm" and waits until the preview is painted; the milliseconds that took.
    double showPreview()
    {
        const Timing::Stopwatch watch;
        QTest::mouseClick(child<QPushButton>(QStringLiteral("BtnPreview")), Qt::LeftButton);
        BenchProgram::letPaint(&m_program.main());
        if (!m_window->previewWindow())
            qFatal("no preview window opened");
        return watch.milliseconds();
    }

    void closePreview() { BenchProgram::close(m_window->previewWindow()); }

    // Clicks one of the preview's buttons and waits until its work is painted; the milliseconds that took.
    double clickInPreview(const QString &button)
    {
        auto *control = m_window->previewWindow()->findChild<QToolButton *>(button);
        const Timing::Stopwatch watch;
        QTest::mouseClick(control, Qt::LeftButton);
        BenchProgram::letPaint(&m_program.main());
        return watch.milliseconds();
    }

    int pages() const { return m_window->lastReport()->pageCount(); }

private:
    template <typename Control> Control *child(const QString &name) const
    {
        auto *control = m_window->findChild<Control *>(name);
        if (!control)
            qFatal("the report window has no %s", qPrintable(name));
        return control;
    }

    BenchProgram m_program;
    ReportWindow *m_window = nullptr;
};

// Answers the question for a file name to write with one path; every other message is the program's own.
class FileNameAnswer : public QtMessageService
{
public:
    explicit FileNameAnswer(QString path) : m_path(std::move(path)) { MessageService::install(this); }
    ~FileNameAnswer() override { MessageService::install(nullptr); }

    QString saveFileName(const QString &, const QString &, const QString &) override { return m_path; }

private:
    QString m_path;
};

constexpr double PreviewBudgetMs = 20000;
constexpr double PdfBudgetMs = 15000;

// "Op scherm" of one report, first alone, then repeated against the statements it ran (see preview()).
int measurePreview(const QStringList &given, const ReportKind &kind)
{
    QStringList arguments = given;
    const std::unique_ptr<RemoteLine> line = RemoteLine::fromArguments(arguments);
    OpenReport report(reportArguments(arguments), kind);
    const std::unique_ptr<LoggedStatements> log = LoggedStatements::of(report.connectionName());

    // The first press alone: the memory of the program showing the preview.
    const double first = report.showPreview();
    ChildProcess::report("peak_mb", Timing::peakMemoryMB());
    ChildProcess::report("pages", report.pages());

    // Then every press from a closed preview, as the first, each followed by the statement it ran.
    std::vector<double> prepared, query;
    QByteArrayList statements;
    int roundTrips = -1;
    for (int i = 0, count = Timing::repetitions(first, PreviewBudgetMs, 5, 21); i < count; ++i) {
        report.closePreview();
        log->mark();
        if (line)
            line->mark();
        prepared.push_back(report.showPreview());
        roundTrips = line ? line->requests() : -1;
        statements = log->sinceMark();
        query.push_back(log->run(statements));
    }
    ChildProcess::report("prepare_ms", Timing::median(prepared));
    ChildProcess::report("query_ms", Timing::median(query));
    ChildProcess::report("statements", statements.size());
    if (line)
        ChildProcess::report("prepare_round_trips", roundTrips);
    return 0;
}

} // namespace

namespace ReportBench {

int preview(const QStringList &arguments)
{
    return measurePreview(arguments, HoursPerUser);
}

int amounts(const QStringList &arguments)
{
    return measurePreview(arguments, AmountsPerCustomer);
}

int pdf(const QStringList &arguments)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    FileNameAnswer answer(path);
    OpenReport report(reportArguments(arguments), HoursPerUser);
    report.showPreview();

    const double first = report.clickInPreview(QStringLiteral("BtnPdf"));
    ChildProcess::report("peak_mb", Timing::peakMemoryMB());
    ChildProcess::report("pages", report.pages());
    if (QFileInfo(path).size() == 0)
        qFatal("no PDF file was written");

    std::vector<double> written;
    for (int i = 0, count = Timing::repetitions(first, PdfBudgetMs, 3, 11); i < count; ++i)
        written.push_back(report.clickInPreview(QStringLiteral("BtnPdf")));
    ChildProcess::report("pdf_ms", Timing::median(written));
    return 0;
}

} // namespace ReportBench
