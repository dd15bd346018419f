#pragma once

#include "ChildWindow.h"
#include "PeriodBox.h"
#include "PreparedReport.h"
#include "ReportDataset.h"
#include "ReportFrame.h"
#include "Statement.h"
#include "StatusScope.h"
#include "UncountedEntries.h"

#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

// The frame both report windows share: the period, a selection block of the member's own, and the three
// buttons that show the report on screen, print it or export it to a spreadsheet. One handler checks the
// period, translates the report's texts, runs the member's report statement and prepares the report from
// its rows.
class ReportWindow : public ChildWindow
{
    Q_OBJECT

public:
    ReportWindow(Shell &shell, const QString &objectName, const QString &caption, QSize size);

    // The preview window of the last "Op scherm", while it is open.
    QWidget *previewWindow() const { return m_preview; }
    // The report prepared by the last press that got so far.
    std::shared_ptr<const PreparedReport> lastReport() const { return m_lastReport; }

    static inline const QString &InvalidPeriodMessage = PeriodBox::InvalidPeriodMessage;
    static const QString NoDataMessage;

protected:
    // Where the member puts its selection block, between the period and the buttons.
    QVBoxLayout *selectionLayout() const { return m_selectionLayout; }
    // Ends the status text of the window's creation, once the member has filled its selection block.
    void finishCreation();
    // The one handler of the three buttons, told apart by `pressed`.
    void BtnPreviewClick(QPushButton *pressed);

    // The report statement for the period and the current selection; nothing (after telling the user) when
    // the selection is not complete.
    virtual std::optional<QStringList> reportStatement(const QDate &from, const QDate &to) = 0;
    virtual ReportDefinition reportDefinition(const ReportFrame::Translator &translate, const QDate &from,
                                              const QDate &to) = 0;
    // The report's rows from the report statement, opened by it, with the member's calculated fields; the entries
    // whose times cannot be counted count 0 and are added to `uncounted`. Nothing when the statement finds no row.
    virtual std::optional<ReportDataset> reportData(Statement &query, UncountedEntries &uncounted) = 0;
    // The columns of the report statement that reportData() reads; the others are not kept.
    virtual const QStringList &reportColumns() const = 0;

    Statement ZQuery1;
    Statement ZQueryTemp;

    PeriodBox *GroupBox1 = nullptr;
    QPushButton *BtnPreview = nullptr;
    QPushButton *BtnPrint = nullptr;
    QPushButton *BtnExcel = nullptr;

private:
    QPushButton *button(const QString &name, const QString &icon, const QString &text);
    PreparedReport prepare(std::shared_ptr<const ReportDefinition> definition, ReportDataset data);
    void showPreview(std::shared_ptr<const PreparedReport> report);

    // The status of the window's creation; it ends when the member has filled its selection block, or when
    // that fails, before the failure is shown.
    std::optional<StatusScope> m_creationStatus;
    QVBoxLayout *m_selectionLayout = nullptr;
    QPointer<QWidget> m_preview;
    std::shared_ptr<const PreparedReport> m_lastReport;
};
