/*
 * Base of the report windows. It lays out the period, an empty selection layout for the member and
 * three buttons, and runs the one click handler that turns the period and the selection into a
 * prepared report. The member fills selectionLayout() and then calls finishCreation(), which fixes
 * the size and ends the loading status begun here. A click checks the period, asks the member for
 * the statement, definition, columns and rows, prepares the report behind a progress window and
 * sends it to the preview, the printer or a spreadsheet. ZQuery1 carries the report statement.
 */
#include "ReportWindow.h"

#include "Clock.h"
#include "DatePicker.h"
#include "DateTexts.h"
#include "HandlerGuard.h"
#include "PictureIcon.h"
#include "ReportEngine.h"
#include "ReportOutputs.h"
#include "ReportPreviewWindow.h"
#include "Shell.h"
#include "StatusScope.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

const QString ReportWindow::InvalidPeriodMessage = QStringLiteral("Ongeldige periode.");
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

    GroupBox1 = new QGroupBox(QStringLiteral("Periode"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = new QLabel(QStringLiteral("Vanaf datum"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    DateTimePicker1 = datePicker(QStringLiteral("DateTimePicker1"));
    Label1->setBuddy(DateTimePicker1);
    Label2 = new QLabel(QStringLiteral("Tot en met datum"), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    DateTimePicker2 = datePicker(QStringLiteral("DateTimePicker2"));
    Label2->setBuddy(DateTimePicker2);
    auto *period = new QGridLayout(GroupBox1);
    period->addWidget(Label1, 0, 0);
    period->addWidget(DateTimePicker1, 0, 1);
    period->addWidget(Label2, 1, 0);
    period->addWidget(DateTimePicker2, 1, 1);
    period->setColumnStretch(1, 1);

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

    // Window creation: the current week as the period; the member fills its selection block after this.
    m_creationStatus.emplace(shell, QStringLiteral("gegevens laden..."));
    // The period starts as Monday to Sunday of the current week.
    DateTimePicker1->setDate(DateTexts::CurrentWeekMonday().date());
    DateTimePicker2->setDate(DateTexts::CurrentWeekSunday().date());
}

QDateEdit *ReportWindow::datePicker(const QString &name)
{
    return DatePicker::create(name, GroupBox1);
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
    const QDate from = DateTimePicker1->date();
    const QDate to = DateTimePicker2->date();
    // Equal dates pass, so a single day is a valid period.
    if (to < from) {
        shell().ShowDialog(InvalidPeriodMessage, Shell::Error);
        return;
    }
    const std::optional<QStringList> statement = reportStatement(from, to);
    // Nothing comes back when the member has already told the person what is missing.
    if (!statement)
        return;
    const ReportFrame::Translator translate = [this](const QString &text) { return shell().Translate(text); };
    auto definition = std::make_shared<const ReportDefinition>(reportDefinition(translate, from, to));

    ReportDataset data;
    UncountedEntries uncounted;
    bool found = false;
    {
        StatusScope status(shell(), QStringLiteral("gegevens laden..."));
        // ZQuery1 is cleared and refilled on each press, so a changed period or selection gives a
        // new statement.
        ZQuery1.clear();
        for (const QString &line : *statement)
            ZQuery1.add(line);
        ZQuery1.keepOnly(reportColumns());
        std::optional<ReportDataset> read = reportData(ZQuery1, uncounted);
        // The query is closed whether or not rows were found, and before the status ends.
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

    // m_lastReport is replaced before the output, so it holds this report whatever the printing or
    // export then does.
    auto report = std::make_shared<const PreparedReport>(prepare(std::move(definition), std::move(data)));
    m_lastReport = report;
    // A temporary ReportOutputs serves a single print or export and gets the window title as the
    // proposed file name.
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
    // The range is 0 to the row count. Without a cancel button the preparation cannot be stopped,
    // and window modality blocks this window meanwhile.
    QProgressDialog progress(shell().Translate(QStringLiteral("Rapport voorbereiden...")), QString(), 0,
                             data.rowCount(), this);
    progress.setObjectName(QStringLiteral("ProgressDialog"));
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressMinimumDuration);
    progress.setCancelButton(nullptr);
    return ReportEngine::prepare(std::move(definition), std::move(data), Clock::now(),
                                 [&progress](int done, int total) {
                                     // The dialog is updated only every 100 rows and at the last
                                     // one: 250 rows give updates at 100, 200 and 250.
                                     if (done % ProgressStep == 0 || done == total)
                                         progress.setValue(done);
                                 });
}

void ReportWindow::showPreview(std::shared_ptr<const PreparedReport> report)
{
    const QString name = windowTitle();
    // m_preview is a QPointer and becomes null when the preview window is destroyed.
    QWidget *window =
        shell().OpenChildWindow(m_preview, [this, name] { return new ReportPreviewWindow(shell(), name); });
    // The cast relies on the window being a ReportPreviewWindow, as the factory makes it.
    static_cast<ReportPreviewWindow *>(window)->setReport(std::move(report));
}
