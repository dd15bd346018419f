/*
 * Shows one prepared report page by page as an image in a scroll area, under a tool row for
 * paging, zoom, find and output. Every change of page, zoom, report or match goes through
 * render(), which rebuilds the labels, the buttons' enabled state and the page image from
 * m_report, m_page, m_zoom and the current match. Finding keeps the matches of the last searched
 * text in m_matches, with m_match as the index shown. Their rectangles are in millimetres, and
 * matchOnImage() turns them into pixels. Printing and exports are passed on to ReportOutputs.
 */
#include "ReportPreviewWindow.h"

#include "HandlerGuard.h"
#include "PagePainter.h"
#include "PreviewToolButton.h"
#include "ReportFindBar.h"
#include "ReportSearch.h"
#include "Shell.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// From 100 % zooming in gives 125 %, 156 %, 195 % and so on, and zooming out gives 80 %, 64 %, 51
// %. setZoom() clamps each step, so the seventh step out lands exactly on 25 % and the seventh
// step in lands exactly on 400 %.
constexpr double ZoomStep = 1.25;
// It is also the image label's margin, so the page starts this many pixels in from the label's
// corner, and matchOnImage() adds it.
constexpr int PageShadow = 12; // room around the page in the scroll area
constexpr int MatchRoom = 60;  // pixels kept in view around a match
const QColor MatchColour(255, 226, 0);
const QColor MatchBorder(214, 128, 0);
} // namespace

const QString ReportPreviewWindow::NotFoundMessage = QStringLiteral("De tekst \"%1\" is niet gevonden.");

ReportPreviewWindow::ReportPreviewWindow(Shell &shell, const QString &reportName)
    : ChildWindow(shell, QStringLiteral("FormPreview"), QStringLiteral("Afdrukvoorbeeld"), QSize(860, 540)),
      m_outputs(shell, reportName)
{
    BtnFirstPage = previewToolButton(this, QStringLiteral("BtnFirstPage"), QStringLiteral("first-page"),
                                     QStringLiteral("Eerste pagina"));
    BtnPriorPage = previewToolButton(this, QStringLiteral("BtnPriorPage"), QStringLiteral("previous"),
                                     QStringLiteral("Vorige pagina"));
    LabelPage = new QLabel(this);
    LabelPage->setObjectName(QStringLiteral("LabelPage"));
    LabelPage->setProperty("tag", -1);
    LabelPage->setAlignment(Qt::AlignCenter);
    LabelPage->setMinimumWidth(110);
    BtnNextPage = previewToolButton(this, QStringLiteral("BtnNextPage"), QStringLiteral("next"),
                                    QStringLiteral("Volgende pagina"));
    BtnLastPage = previewToolButton(this, QStringLiteral("BtnLastPage"), QStringLiteral("last-page"),
                                    QStringLiteral("Laatste pagina"));
    BtnZoomOut =
        previewToolButton(this, QStringLiteral("BtnZoomOut"), QStringLiteral("zoom-out"), QStringLiteral("Verkleinen"));
    LabelZoom = new QLabel(this);
    LabelZoom->setObjectName(QStringLiteral("LabelZoom"));
    LabelZoom->setProperty("tag", -1);
    LabelZoom->setAlignment(Qt::AlignCenter);
    LabelZoom->setMinimumWidth(50);
    BtnZoomIn =
        previewToolButton(this, QStringLiteral("BtnZoomIn"), QStringLiteral("zoom-in"), QStringLiteral("Vergroten"));
    BtnFitWidth = previewToolButton(this, QStringLiteral("BtnFitWidth"), QStringLiteral("fit-width"),
                                    QStringLiteral("Paginabreedte"));
    BtnPrint =
        previewToolButton(this, QStringLiteral("BtnPrint"), QStringLiteral("print"), QStringLiteral("Afdrukken"));
    BtnPdf =
        previewToolButton(this, QStringLiteral("BtnPdf"), QStringLiteral("pdf"), QStringLiteral("Exporteren naar PDF"));
    BtnExcel = previewToolButton(this, QStringLiteral("BtnExcel"), QStringLiteral("spreadsheet"),
                                 QStringLiteral("Exporteren naar Excel"));
    BtnJpeg = previewToolButton(this, QStringLiteral("BtnJpeg"), QStringLiteral("image"),
                                QStringLiteral("Exporteren naar JPEG"));
    BtnFind = previewToolButton(this, QStringLiteral("BtnFind"), QStringLiteral("find"), QStringLiteral("Zoeken"));
    FindBar = new ReportFindBar(this);

    // The controls sit in groups 16 pixels apart: paging with the page label, find, zoom with its
    // percentage, then the four outputs. The stretch keeps them at the left.
    auto *tools = new QHBoxLayout;
    for (QWidget *control :
         std::initializer_list<QWidget *>{BtnFirstPage, BtnPriorPage, LabelPage, BtnNextPage, BtnLastPage})
        tools->addWidget(control);
    tools->addSpacing(16);
    tools->addWidget(BtnFind);
    tools->addSpacing(16);
    for (QWidget *control : std::initializer_list<QWidget *>{BtnZoomOut, LabelZoom, BtnZoomIn, BtnFitWidth})
        tools->addWidget(control);
    tools->addSpacing(16);
    for (QWidget *control : std::initializer_list<QWidget *>{BtnPrint, BtnPdf, BtnExcel, BtnJpeg})
        tools->addWidget(control);
    tools->addStretch();

    // The label is created without a parent; setWidget() below hands it to the scroll area.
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
    // Not resizable: the label keeps the size of its pixmap, so a large page scrolls instead of
    // being squeezed into the viewport.
    PagePanel->setWidgetResizable(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(FindBar);
    layout->addWidget(PagePanel, 1);

    const auto on = [this](QToolButton *button, auto handler) {
        connect(button, &QToolButton::clicked, this, HandlerGuard::guarded(handler));
    };
    on(BtnFirstPage, [this] { showPage(0); });
    // m_page - 1 may be -1 and m_page + 1 may be past the last page; showPage() clamps both.
    on(BtnPriorPage, [this] { showPage(m_page - 1); });
    on(BtnNextPage, [this] { showPage(m_page + 1); });
    // Without a report the 0 is never used, because showPage() returns at once.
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
    on(BtnFind, [this] { FindBar->open(); });
    // Next and previous come both from the find row and from F3 and Shift+F3 below.
    connect(FindBar, &ReportFindBar::nextRequested, this, HandlerGuard::guarded([this] { findMatch(true); }));
    connect(FindBar, &ReportFindBar::previousRequested, this, HandlerGuard::guarded([this] { findMatch(false); }));
    // Editing the text drops the matches and their mark at once, before the next match is asked
    // for.
    connect(FindBar, &ReportFindBar::textEdited, this, [this] { forgetMatches(); });
    connect(FindBar, &ReportFindBar::closed, this, [this] {
        forgetMatches();
        PagePanel->setFocus();
    });
    const auto shortcut = [this](const QKeySequence &keys, auto handler) {
        auto *key = new QShortcut(keys, this);
        // The shortcut is active only while the focus is in this window or one of its children, so
        // the same keys in several open windows do not collide.
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, HandlerGuard::guarded(handler));
    };
    shortcut(QKeySequence::Find, [this] {
        if (m_report)
            FindBar->open();
    });
    shortcut(QKeySequence(Qt::Key_F3), [this] { findMatch(true); });
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { findMatch(false); });
    // The first render runs without a report: empty labels, disabled buttons and no page.
    render();
}

void ReportPreviewWindow::setReport(std::shared_ptr<const PreparedReport> report)
{
    m_report = std::move(report);
    // A new report starts at its first page. The old matches go because their pages and rectangles
    // belong to the previous report.
    m_page = 0;
    m_searched.clear();
    m_matches.clear();
    m_match = -1;
    render();
}

void ReportPreviewWindow::findMatch(bool forward)
{
    // F3 and Shift+F3 reach this method even when no report is set.
    if (!m_report)
        return;
    const QString text = FindBar->text();
    // An empty text searches nothing; the find row is opened so that a text can be typed.
    if (text.isEmpty()) {
        FindBar->open();
        return;
    }
    // The pages are searched as prepared; the report is not prepared again.
    if (text != m_searched) {
        // The report is searched only when the text differs from the last one searched, so
        // repeated F3 presses step through the kept list. m_match goes back to -1 so that stepping
        // starts afresh.
        m_matches = ReportSearch::find(*m_report, text);
        m_searched = text;
        m_match = -1;
    }
    if (m_matches.isEmpty()) {
        // render() first removes the mark and the count of an earlier text, so they do not stay
        // visible behind the message.
        render();
        shell().ShowDialog(NotFoundMessage, Shell::Information, {text});
        return;
    }
    // The shown page follows the chosen match, so stepping can turn the page.
    m_match = ReportSearch::step(m_matches, m_match, m_page, forward);
    m_page = m_matches[m_match].page;
    render();
    // The match and some room around it in view.
    const QRectF shown = matchOnImage();
    // The scroll area gets the match's centre, with margins of half its size plus MatchRoom. For
    // example, a 40×12 px match is kept in view with 80 px on the left and right and 66 px above
    // and below.
    PagePanel->ensureVisible(qRound(shown.center().x()), qRound(shown.center().y()),
                             qRound(shown.width() / 2) + MatchRoom, qRound(shown.height() / 2) + MatchRoom);
}

void ReportPreviewWindow::forgetMatches()
{
    m_searched.clear();
    m_matches.clear();
    // The page is redrawn only when a match and its count were shown; otherwise nothing on screen
    // changes.
    if (m_match >= 0) {
        m_match = -1;
        render();
    }
}

QRectF ReportPreviewWindow::matchOnImage() const
{
    // At 96 dpi and 125 % zoom a millimetre is 96 × 1.25 / 25.4 ≈ 4.72 px. A match 20 mm from the
    // left edge therefore starts at 12 + 94.5 ≈ 106.5 px in the label.
    const double dotsPerMm = logicalDpiX() * m_zoom / 25.4;
    const QRectF &match = m_matches[m_match].rect;
    return QRectF(PageShadow + match.left() * dotsPerMm, PageShadow + match.top() * dotsPerMm,
                  match.width() * dotsPerMm, match.height() * dotsPerMm);
}

void ReportPreviewWindow::showPage(int page)
{
    if (!m_report)
        return;
    // The page number is clamped to the report's pages: on a five-page report 7 becomes 4 and -1
    // becomes 0.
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
    // The available width is the viewport less the margins on both sides and the vertical scroll
    // bar, for example 840 − 24 − 16 = 800 px.
    const double available = PagePanel->viewport()->width() - 2 * PageShadow - PagePanel->verticalScrollBar()->width();
    // pageWidth is taken as millimetres. 210 mm at 96 dpi is about 793.7 px, so the example zoom
    // becomes 800 / 793.7 ≈ 1.008, shown as 101 %.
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
    // pages is 0 without a report, which disables the paging, output and find controls below.
    const int pages = m_report ? m_report->pageCount() : 0;
    // For example "pagina 2 van 5" on the second of five pages, with both words translated; the
    // label is empty without pages.
    LabelPage->setText(pages ? shell().Translate(QStringLiteral("pagina")) + QStringLiteral(" %1 ").arg(m_page + 1) +
                                   shell().Translate(QStringLiteral("van")) + QStringLiteral(" %1").arg(pages)
                             : QString());
    LabelZoom->setText(QStringLiteral("%1 %").arg(qRound(m_zoom * 100)));
    BtnFirstPage->setEnabled(m_page > 0);
    BtnPriorPage->setEnabled(m_page > 0);
    // Next and last stay enabled while a later page exists: with five pages they are on for index
    // 3 and off for index 4.
    BtnNextPage->setEnabled(m_page + 1 < pages);
    BtnLastPage->setEnabled(m_page + 1 < pages);
    BtnZoomOut->setEnabled(m_zoom > MinimumZoom);
    BtnZoomIn->setEnabled(m_zoom < MaximumZoom);
    for (QToolButton *button : {BtnFitWidth, BtnPrint, BtnPdf, BtnExcel, BtnJpeg, BtnFind})
        button->setEnabled(pages > 0);
    // A match stays current when the person pages away from it. Its count is still shown, but the
    // mark appears only on the match's own page.
    const bool matchShown = m_match >= 0 && m_matches[m_match].page == m_page;
    FindBar->setFound(m_match >= 0 ? QStringLiteral("%1 ").arg(m_match + 1) + shell().Translate(QStringLiteral("van")) +
                                         QStringLiteral(" %1").arg(m_matches.size())
                                   : QString());
    if (!pages) {
        PageImage->clear();
        return;
    }
    // The page is drawn at the screen's dots per inch times the zoom, for example 96 × 1.5 = 144
    // dpi at 150 %.
    QImage page = PagePainter::image(*m_report, m_page, logicalDpiX() * m_zoom);
    if (matchShown) {
        // Marked as with a highlighter: the text stays readable through the colour.
        QPainter painter(&page);
        // The pixmap lies PageShadow in from the label's corner, so that offset is taken off
        // again. The mark is also widened by 2 px on each side.
        const QRectF mark = matchOnImage().translated(-PageShadow, -PageShadow).adjusted(-2, 0, 2, 0);
        // Multiply leaves black text black and turns the white page into MatchColour. The normal
        // mode is restored before the border is drawn.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(mark, MatchColour);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(QPen(MatchBorder, 1));
        painter.drawRect(mark);
    }
    // adjustSize() fits the label to the new pixmap plus its margins, which sets the scroll range.
    PageImage->setPixmap(QPixmap::fromImage(page));
    PageImage->adjustSize();
}
