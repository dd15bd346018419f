#pragma once

#include "ChildWindow.h"
#include "PreparedReport.h"
#include "ReportOutputs.h"

#include <memory>

class QLabel;
class QScrollArea;
class QToolButton;

// Shows the pages of a prepared report: page navigation, zoom (100 % at first), fit to the page width,
// printing and export to PDF, a spreadsheet and JPEG images. A new report replaces the pages shown.
class ReportPreviewWindow : public ChildWindow
{
    Q_OBJECT

public:
    ReportPreviewWindow(Shell &shell, const QString &reportName);

    void setReport(std::shared_ptr<const PreparedReport> report);
    const PreparedReport *report() const { return m_report.get(); }

    int currentPage() const { return m_page; }
    double zoom() const { return m_zoom; }
    void showPage(int page);
    void setZoom(double zoom);

    static constexpr double MinimumZoom = 0.25;
    static constexpr double MaximumZoom = 4.0;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QToolButton *toolButton(const QString &name, const QString &icon, const QString &hint);
    void fitWidth();
    void render();

    std::shared_ptr<const PreparedReport> m_report;
    ReportOutputs m_outputs;
    int m_page = 0;
    double m_zoom = 1.0;

    QToolButton *BtnFirstPage = nullptr;
    QToolButton *BtnPriorPage = nullptr;
    QToolButton *BtnNextPage = nullptr;
    QToolButton *BtnLastPage = nullptr;
    QLabel *LabelPage = nullptr;
    QToolButton *BtnZoomOut = nullptr;
    QToolButton *BtnZoomIn = nullptr;
    QToolButton *BtnFitWidth = nullptr;
    QLabel *LabelZoom = nullptr;
    QToolButton *BtnPrint = nullptr;
    QToolButton *BtnPdf = nullptr;
    QToolButton *BtnExcel = nullptr;
    QToolButton *BtnJpeg = nullptr;
    QScrollArea *PagePanel = nullptr;
    QLabel *PageImage = nullptr;
};
