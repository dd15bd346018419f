/*
 * Builds the export window and writes the hour entries of a chosen period to a spreadsheet or a
 * CSV file. The constructor lays out a period box, a user choice box and two buttons that share
 * one guarded handler. FormCreate then fills the user choice. BtnExportClick reads the period and
 * the user choice, narrows the user to what the current rights permit, asks for a file and passes
 * the statement, the writer and the path to EntryExport::write. ZQuery1 carries the export
 * statement and ZQueryTemp the user list, and both are attached to the shell's log.
 */
#include "TFormUrenExporteren.h"

#include "CsvWriter.h"
#include "EntryCsvFile.h"
#include "EntryExport.h"
#include "EntrySpreadsheetFile.h"
#include "HandlerGuard.h"
#include "PeriodBox.h"
#include "PictureIcon.h"
#include "ReportOutputs.h"
#include "ReportWindow.h"
#include "Shell.h"
#include "StatusScope.h"
#include "UserChoiceBox.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

const QString TFormUrenExporteren::ExportedMessage = QStringLiteral("Er zijn %1 regels geëxporteerd naar %2.");
// Filled with the count and the path, followed by UncountedEntries::values(): %3 holds the named
// entries, one per line.
const QString TFormUrenExporteren::ExportedWithEmptyDurationsMessage =
    QStringLiteral("Er zijn %1 regels geëxporteerd naar %2.\nBij deze regels is de tijdsduur leeg gelaten: de "
                   "tijden zijn niet te lezen of de eindtijd ligt voor de begintijd.\n%3");
// Chosen when values() has two items, that is, when more entries were left empty than
// UncountedEntries::Named; %4 then gets the number beyond those named.
const QString TFormUrenExporteren::ExportedWithMoreEmptyDurationsMessage =
    QStringLiteral("Er zijn %1 regels geëxporteerd naar %2.\nBij deze regels is de tijdsduur leeg gelaten: de "
                   "tijden zijn niet te lezen of de eindtijd ligt voor de begintijd.\n%3\nen nog %4 andere.");

TFormUrenExporteren::TFormUrenExporteren(Shell &shell)
    : ChildWindow(shell, QStringLiteral("FormUrenExporteren"), QStringLiteral("Alle uren exporteren"), QSize(380, 235)),
      ZQuery1(shell.connectionName()), ZQueryTemp(shell.connectionName())
{
    shell.attachLog(ZQuery1);
    shell.attachLog(ZQueryTemp);

    GroupBox1 = new PeriodBox(this);
    GroupBox2 = new UserChoiceBox(this);
    BtnExcel = button(QStringLiteral("BtnExcel"), QStringLiteral("spreadsheet"), QStringLiteral("Export Excel"));
    BtnCsv = button(QStringLiteral("BtnCsv"), QStringLiteral("export"), QStringLiteral("Export CSV"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnExcel);
    buttons->addWidget(BtnCsv);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addStretch();
    layout->addLayout(buttons);

    FormCreate();
}

// Each button made here calls BtnExportClick with itself as `pressed`, which is how one handler
// serves both Excel and CSV; HandlerGuard::guarded wraps that call.
QPushButton *TFormUrenExporteren::button(const QString &name, const QString &icon, const QString &text)
{
    auto *pushButton = new QPushButton(PictureIcon::button(icon), text, this);
    pushButton->setObjectName(name);
    pushButton->setMinimumSize(101, 25);
    connect(pushButton, &QPushButton::clicked, this,
            HandlerGuard::guarded([this, pushButton] { BtnExportClick(pushButton); }));
    return pushButton;
}

void TFormUrenExporteren::FormCreate()
{
    StatusScope status(shell(), QStringLiteral("gegevens laden..."));
    const CurrentUser &user = shell().currentUser();
    // The third argument is true only for a main user or an application manager; the export below
    // still goes through permittedUserKey with the rights of the current user.
    GroupBox2->fill(ZQueryTemp, user, user.isMainUser || user.isManager);
    // Room for the longest texts of every language: the window is translated after it has its size.
    setFixedSize(size().expandedTo(sizeHint()));
}

void TFormUrenExporteren::BtnExportClick(QPushButton *pressed)
{
    // An empty result from either box ends the handler before any file is asked for or any query
    // runs.
    const std::optional<PeriodBox::Period> period = GroupBox1->checked(shell());
    if (!period)
        return;
    const std::optional<UserChoiceBox::Choice> choice = GroupBox2->chosen(shell());
    if (!choice)
        return;
    // The rights of whoever is logged in now: the window stays open when its user logs out and another logs in.
    const std::optional<QString> userKey = EntryExport::permittedUserKey(shell().currentUser(), choice->key);

    // The pressed button decides both the file dialog and the writer: the Excel button gives an
    // .xlsx filter and an EntrySpreadsheetFile, the other button a .csv filter and an
    // EntryCsvFile.
    const bool spreadsheet = pressed == BtnExcel;
    const ReportOutputs outputs(shell(), windowTitle());
    const QString path = spreadsheet ? outputs.chooseFile(QStringLiteral("Exporteren naar Excel"),
                                                          QStringLiteral("Excel (*.xlsx)"), QStringLiteral("xlsx"))
                                     : outputs.chooseFile(QStringLiteral("Exporteren naar CSV"),
                                                          QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
    // An empty path ends the handler with nothing written.
    if (path.isEmpty())
        return;
    // The CSV writer is built for the default QLocale, so its output follows the locale the
    // program runs under.
    std::unique_ptr<EntryFile> file;
    if (spreadsheet)
        file = std::make_unique<EntrySpreadsheetFile>();
    else
        file = std::make_unique<EntryCsvFile>(CsvWriter::forLocale(QLocale()));

    // EntryExport::write fills this while writing; whether it stays empty decides which success
    // message follows.
    UncountedEntries emptyDurations;
    EntryExport::Result result;
    {
        StatusScope status(shell(), QStringLiteral("Uren exporteren..."));
        // Texts the export translates go through the shell's Translate at the moment of writing.
        const ReportFrame::Translator translate = [this](const QString &text) { return shell().Translate(text); };
        result = EntryExport::write(ZQuery1, EntryExport::statementLines(period->from, period->to, userKey), *file,
                                    path, translate, emptyDurations);
    }
    // The status has ended: it must not stand under the message.
    switch (result.outcome) {
    // No entries and a failed write both end with an error dialog and skip the success message.
    case EntryExport::Outcome::NoEntries:
        shell().ShowDialog(ReportWindow::NoDataMessage, Shell::Error);
        return;
    case EntryExport::Outcome::Failed:
        shell().ShowDialog(ReportOutputs::WriteFailedMessage, Shell::Error);
        return;
    case EntryExport::Outcome::Written:
        break;
    }
    // %1 is the number of rows written and %2 the path with the platform's own separators.
    const QStringList values{QString::number(result.entries), QDir::toNativeSeparators(path)};
    // With nothing left empty the short message is shown; otherwise values() adds the named
    // entries and, beyond Named, the rest as a count, so 13 such entries name 10 and add "3".
    if (emptyDurations.isEmpty())
        shell().ShowDialog(ExportedMessage, Shell::Information, values);
    else
        shell().ShowDialog(emptyDurations.values().size() > 1 ? ExportedWithMoreEmptyDurationsMessage
                                                              : ExportedWithEmptyDurationsMessage,
                           Shell::Information, values + emptyDurations.values());
}
