#include "ReportPreviewWindow.h"

#include "HandlerGuard.h"
#include "PagePainter.h"
#include "Shell.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr double ZoomStep = 1.25;
constexpr int PageShadow = 12; // room around the page in the scroll area
} // namespace

ReportPreviewWindow::ReportPreviewWindow(Shell &shell, const QString &reportName)
    : ChildWindow(shell, QStringLiteral("FormPreview"), QStringLiteral("Afdrukvoorbeeld"), QSize(860, 540)),
      m_outputs(shell, reportName)
{
    BtnFirstPage =
        toolButton(QStringLiteral("BtnFirstPage"), QStringLiteral("first-page"), QStringLiteral("Eerste pagina"));
    BtnPriorPage =
        toolButton(QStringLiteral("BtnPriorPage"), QStringLiteral("previous"), QStringLiteral("Vorige pagina"));
    LabelPage = new QLabel(this);
    LabelPage->setObjectName(QStringLiteral("LabelPage"));
    LabelPage->setProperty("tag", -1);
    LabelPage->setAlignment(Qt::AlignCenter);
    LabelPage->setMinimumWidth(110);
    BtnNextPage = toolButton(QStringLiteral("BtnNextPage"), QStringLiteral("next"), QStringLiteral("Volgende pagina"));
    BtnLastPage =
        toolButton(QStringLiteral("BtnLastPage"), QStringLiteral("last-page"), QStringLiteral("Laatste pagina"));
    BtnZoomOut = toolButton(QStringLiteral("BtnZoomOut"), QStringLiteral("zoom-out"), QStringLiteral("Verkleinen"));
    LabelZoom = new QLabel(this);
    LabelZoom->setObjectName(QStringLiteral("LabelZoom"));
    LabelZoom->setProperty("tag", -1);
    LabelZoom->setAlignment(Qt::AlignCenter);
    LabelZoom->setMinimumWidth(50);
    BtnZoomIn = toolButton(QStringLiteral("BtnZoomIn"), QStringLiteral("zoom-in"), QStringLiteral("Vergroten"));
    BtnFitWidth =
        toolButton(QStringLiteral("BtnFitWidth"), QStringLiteral("fit-width"), QStringLiteral("Paginabreedte"));
    BtnPrint = toolButton(QStringLiteral("BtnPrint"), QStringLiteral("print"), QStringLiteral("Afdrukken"));
    BtnPdf = toolButton(QStringLiteral("BtnPdf"), QStringLiteral("pdf"), QStringLiteral("Exporteren naar PDF"));
    BtnExcel =
        toolButton(QStringLiteral("BtnExcel"), QStringLiteral("spreadsheet"), QStringLiteral("Exporteren naar Excel"));
    BtnJpeg = toolButton(QStringLiteral("BtnJpeg"), QStringLiteral("image"), QStringLiteral("Exporteren naar JPEG"));

    auto *tools = new QHBoxLayout;
    for (QWidget *control :
         std::initializer_list<QWidget *>{BtnFirstPage, BtnPriorPage, LabelPage, BtnNextPage, BtnLastPage})
        tools->addWidget(control);
    tools->addSpacing(16);
    for (QWidget *control : std::initializer_list<QWidget *>{BtnZoomOut, LabelZoom, BtnZoomIn, BtnFitWidth})
        tools->addWidget(control);
    tools->addSpacing(16);
    for (QWidget *control : std::initializer_list<QWidget *>{BtnPrint, BtnPdf, BtnExcel, BtnJpeg})
        tools->addWidget(control);
    tools->addStretch();

    PageImage = new QLabel;
    PageImage->setObjectName(QStringLiteral("PageImage"));
    PageImage->setProperty("tag", -1);
    PageImage->setAlignment(Qt::AlignCenter);
    PageImage->setMargin(PageShadow);
    PagePanel = new QScrollArea(this);
    PagePanel->setObjectName(QStringLiteral("PagePanel"));
    PagePanel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PagePanel->setBackgroundRole(QPalette::Dark);
    PagePanel->setWidget(PageImage);
    PagePanel->setWidgetResizable(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(PagePanel, 1);

    const auto on = [this](QToolButton *button, auto handler) {
        connect(button, &QToolButton::clicked, this, HandlerGuard::guarded(handler));
    };
    on(BtnFirstPage, [this] { showPage(0); });
    on(BtnPriorPage, [this] { showPage(m_page - 1); });
    on(BtnNextPage, [this] { showPage(m_page + 1); });
    on(BtnLastPage, [this] { showPage(m_report ? m_report->pageCount() - 1 : 0); });
    on(BtnZoomOut, [this] { setZoom(m_zoom / ZoomStep); });
    on(BtnZoomIn, [this] { setZoom(m_zoom * ZoomStep); });
    on(BtnFitWidth, [this] { fitWidth(); });
    on(BtnPrint, [this] {
        if (m_report)
            m_outputs.print(*m_report);
    });
    on(BtnPdf, [this] {
        if (m_report)
            m_outputs.exportPdf(*m_report);
    });
    on(BtnExcel, [this] {
        if (m_report)
            m_outputs.exportSpreadsheet(*m_report);
    });
    on(BtnJpeg, [this] {
        if (m_report)
            m_outputs.exportJpeg(*m_report);
    });
    render();
}

QToolButton *ReportPreviewWindow::toolButton(const QString &name, const QString &icon, const QString &hint)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(QIcon(QStringLiteral(":/icons/buttons/%1.svg").arg(icon)));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

void ReportPreviewWindow::setReport(std::shared_ptr<const PreparedReport> report)
{
    m_report = std::move(report);
    m_page = 0;
    render();
}

void ReportPreviewWindow::showPage(int page)
{
    if (!m_report)
        return;
    m_page = qBound(0, page, m_report->pageCount() - 1);
    render();
}

void ReportPreviewWindow::setZoom(double zoom)
{
    m_zoom = qBound(MinimumZoom, zoom, MaximumZoom);
    render();
}

void ReportPreviewWindow::fitWidth()
{
    if (!m_report)
        return;
    const double available = PagePanel->viewport()->width() - 2 * PageShadow - PagePanel->verticalScrollBar()->width();
    const double pageWidth = m_report->definition->pageWidth / 25.4 * logicalDpiX();
    setZoom(available / pageWidth);
}

void ReportPreviewWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_page + 1);
        break;
    case Qt::Key_PageUp:
        showPage(m_page - 1);
        break;
    case Qt::Key_Home:
        showPage(0);
        break;
    case Qt::Key_End:
        showPage(m_report ? m_report->pageCount() - 1 : 0);
        break;
    default:
        ChildWindow::keyPressEvent(event);
    }
}

void ReportPreviewWindow::render()
{
    const int pages = m_report ? m_report->pageCount() : 0;
    LabelPage->setText(pages ? shell().Translate(QStringLiteral("pagina")) + QStringLiteral(" %1 ").arg(m_page + 1) +
                                   shell().Translate(QStringLiteral("van")) + QStringLiteral(" %1").arg(pages)
                             : QString());
    LabelZoom->setText(QStringLiteral("%1 %").arg(qRound(m_zoom * 100)));
    BtnFirstPage->setEnabled(m_page > 0);
    BtnPriorPage->setEnabled(m_page > 0);
    BtnNextPage->setEnabled(m_page + 1 < pages);
    BtnLastPage->setEnabled(m_page + 1 < pages);
    BtnZoomOut->setEnabled(m_zoom > MinimumZoom);
    BtnZoomIn->setEnabled(m_zoom < MaximumZoom);
    for (QToolButton *button : {BtnFitWidth, BtnPrint, BtnPdf, BtnExcel, BtnJpeg})
        button->setEnabled(pages > 0);
    if (!pages) {
        PageImage->clear();
        return;
    }
    PageImage->setPixmap(QPixmap::fromImage(PagePainter::image(*m_report, m_page, logicalDpiX() * m_zoom)));
    PageImage->adjustSize();
}
