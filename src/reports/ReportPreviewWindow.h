#pragma once

#include "ChildWindow.h"
#include "PreparedReport.h"
#include "ReportOutputs.h"
#include "ReportSearch.h"

#include <memory>

class QLabel;
class ReportFindBar;
class QScrollArea;
class QToolButton;

// Shows the pages of a prepared report: page navigation, zoom (100 % at first), fit to the page width, finding
// a text on the pages (Ctrl+F; F3 and Shift+F3 for the next and previous match), printing and export to PDF, a
// spreadsheet and JPEG images. A new report replaces the pages shown.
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

    static const QString NotFoundMessage;
    static constexpr double MinimumZoom = 0.25;
    static constexpr double MaximumZoom = 4.0;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitWidth();
    void render();
    // Shows the next (or previous) place of the find row's text, or says that there is none.
    void findMatch(bool forward);
    // The find row's text changed or the row closed: the matches found so far and their mark go.
    void forgetMatches();
    // The current match in pixels of the shown page image.
    QRectF matchOnImage() const;

    std::shared_ptr<const PreparedReport> m_report;
    ReportOutputs m_outputs;
    int m_page = 0;
    double m_zoom = 1.0;
    QString m_searched;
    QVector<ReportSearch::Match> m_matches;
    int m_match = -1; // the shown match, or -1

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
    QToolButton *BtnFind = nullptr;
    ReportFindBar *FindBar = nullptr;
    QScrollArea *PagePanel = nullptr;
    QLabel *PageImage = nullptr;
};
