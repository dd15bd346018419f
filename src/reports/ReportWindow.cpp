#include "ReportWindow.h"

#include "ApplicationLook.h"
#include "Clock.h"
#include "HandlerGuard.h"
#include "PeriodBox.h"
#include "PictureIcon.h"
#include "ReportEngine.h"
#include "ReportOutputs.h"
#include "ReportPreviewWindow.h"
#include "Shell.h"
#include "StatusScope.h"

#include <QHBoxLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

const QString ReportWindow::NoDataMessage = QStringLiteral("Geen gegevens gevonden.");

namespace {
// Preparations of fewer rows end before a progress window would be worth showing.
constexpr int ProgressMinimumDuration = 500;
constexpr int ProgressStep = 100;
} // namespace

ReportWindow::ReportWindow(Shell &shell, const QString &objectName, const QString &caption, QSize size)
    : ChildWindow(shell, objectName, caption, size), ZQuery1(shell.connectionName()), ZQueryTemp(shell.connectionName())
{
    shell.attachLog(ZQuery1);
    shell.attachLog(ZQueryTemp);

    GroupBox1 = new PeriodBox(this);

    BtnPreview = button(QStringLiteral("BtnPreview"), QStringLiteral("preview"), QStringLiteral("Op scherm"));
    BtnPrint = button(QStringLiteral("BtnPrint"), QStringLiteral("print"), QStringLiteral("Afdrukken"));
    BtnExcel = button(QStringLiteral("BtnExcel"), QStringLiteral("spreadsheet"), QStringLiteral("Export Excel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnPreview);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnExcel);
    buttons->addStretch();

    m_selectionLayout = new QVBoxLayout;
    m_selectionLayout->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(GroupBox1);
    layout->addLayout(m_selectionLayout);
    layout->addStretch();
    layout->addLayout(buttons);

    // Window creation: the member fills its selection block after this.
    m_creationStatus.emplace(shell, QStringLiteral("gegevens laden..."));
}

QPushButton *ReportWindow::button(const QString &name, const QString &icon, const QString &text)
{
    auto *pushButton = new QPushButton(PictureIcon::button(icon), text, this);
    pushButton->setObjectName(name);
    pushButton->setMinimumSize(101, 25);
    connect(pushButton, &QPushButton::clicked, this,
            HandlerGuard::guarded([this, pushButton] { BtnPreviewClick(pushButton); }));
    return pushButton;
}

void ReportWindow::finishCreation()
{
    // Room for the longest texts of every language: the window is translated after it has its size.
    setFixedSize(size().expandedTo(sizeHint()));
    m_creationStatus.reset();
}

void ReportWindow::BtnPreviewClick(QPushButton *pressed)
{
    const std::optional<PeriodBox::Period> period = GroupBox1->checked(shell());
    if (!period)
        return;
    const QDate from = period->from;
    const QDate to = period->to;
    const std::optional<QStringList> statement = reportStatement(from, to);
    if (!statement)
        return;
    const ReportFrame::Translator translate = [this](const QString &text) { return shell().Translate(text); };
    auto definition = std::make_shared<const ReportDefinition>(reportDefinition(translate, from, to));

    ReportDataset data;
    UncountedEntries uncounted;
    bool found = false;
    {
        StatusScope status(shell(), QStringLiteral("gegevens laden..."));
        ZQuery1.clear();
        for (const QString &line : *statement)
            ZQuery1.add(line);
        ZQuery1.keepOnly(reportColumns());
        std::optional<ReportDataset> read = reportData(ZQuery1, uncounted);
        ZQuery1.close();
        found = read.has_value();
        if (found)
            data = std::move(*read);
    }
    // The loading status has ended: it must not stand under the message.
    if (!found) {
        shell().ShowDialog(NoDataMessage, Shell::Error);
        return;
    }

    auto report = std::make_shared<const PreparedReport>(prepare(std::move(definition), std::move(data)));
    m_lastReport = report;
    if (pressed == BtnPreview)
        showPreview(report);
    else if (pressed == BtnPrint)
        ReportOutputs(shell(), windowTitle()).print(*report);
    else if (pressed == BtnExcel)
        ReportOutputs(shell(), windowTitle()).exportSpreadsheet(*report);
    // The report counts what it can read; the entries it could not count are named once it is out.
    if (!uncounted.isEmpty())
        shell().ShowDialog(uncounted.message(), Shell::Information, uncounted.values());
}

PreparedReport ReportWindow::prepare(std::shared_ptr<const ReportDefinition> definition, ReportDataset data)
{
    QProgressDialog progress(shell().Translate(QStringLiteral("Rapport voorbereiden...")), QString(), 0,
                             data.rowCount(), this);
    progress.setObjectName(QStringLiteral("ProgressDialog"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressMinimumDuration);
    progress.setCancelButton(nullptr);
    return ReportEngine::prepare(std::move(definition), std::move(data), Clock::now(),
                                 [&progress](int done, int total) {
                                     if (done % ProgressStep == 0 || done == total)
                                         progress.setValue(done);
                                 });
}

void ReportWindow::showPreview(std::shared_ptr<const PreparedReport> report)
{
    const QString name = windowTitle();
    QWidget *window =
        shell().OpenChildWindow(m_preview, [this, name] { return new ReportPreviewWindow(shell(), name); });
    static_cast<ReportPreviewWindow *>(window)->setReport(std::move(report));
}
