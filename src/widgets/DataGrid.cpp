#include "DataGrid.h"

#include "ApplicationLook.h"
#include "Statement.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

DataGrid::DataGrid(Statement &statement, QList<GridColumn> columns, StatementModel::Translator translate,
                   QWidget *parent)
    : QTableView(parent), m_statement(statement),
      m_model(new StatementModel(statement, columns, std::move(translate), this)),
      m_titleStyles(int(columns.size()), TitleStyle::Normal)
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing in the list is typed into (Qt's view says so when it gains the focus, which the grid handles itself).
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the list for the next control; the arrow keys move through its rows.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setAlternatingRowColors(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(14);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    {
        // The widths are set before the grid is shown; told to the view, each would ask for one more paint
        // after the first.
        const QSignalBlocker quiet(horizontalHeader());
        for (int c = 0; c < columns.size(); ++c)
            setColumnWidth(c, columns[c].width);
    }

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { selectionMoved(current); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (isEnabled())
            emit titleClicked(column);
    });
    setLocked(false);
}

void DataGrid::reload(const std::function<void()> &reopen)
{
    m_selecting = true;
    m_model->reset(reopen);
    m_selecting = false;
    showCurrentRow();
}

void DataGrid::requeryOnKey(const std::function<void()> &reopen, const QString &keyField, qint64 key)
{
    GridUpdatesSuspended held(this);
    reload(reopen);
    m_statement.first();
    while (!m_statement.eof() && m_statement.field(keyField).toLongLong() != key)
        m_statement.next();
    if (m_statement.eof())
        m_statement.last(); // past the end the last row stays current
}

void DataGrid::showCurrentRow()
{
    const int row = m_statement.isEmpty() ? -1 : m_statement.recNo();
    m_selecting = true;
    if (row >= 0) {
        const QModelIndex index = m_model->index(row, qMax(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
    }
    m_selecting = false;
    m_model->currentRowMoved(-1);
    viewport()->update();
    settleLayout();
    report();
}

void DataGrid::settleLayout()
{
    // The view lays its rows and its headers' sections out at its next paint and, having done so, asks for a
    // second paint. Laid out now, the rows just read are painted once.
    executeDelayedItemsLayout();
    horizontalHeader()->count();
    verticalHeader()->count();
}

void DataGrid::selectionMoved(const QModelIndex &current)
{
    if (m_selecting || !current.isValid())
        return;
    const int previous = m_statement.recNo();
    m_statement.moveTo(current.row());
    m_model->currentRowMoved(previous);
    report();
}

void DataGrid::report()
{
    if (m_suspended > 0)
        return;
    emit currentRowChanged(m_statement.isEmpty() ? -1 : m_statement.recNo());
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit listDoubleClicked();
}

// Qt's view paints all its rows again when it gains or loses the focus, which happens twice on every click on a
// control of the window that takes no focus (the window takes it and gives it back). Only the current row shows
// the focus, so only that row is painted again.
void DataGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Reached by the keyboard with no current row, the list makes its first row current, as Qt's view does.
    if (!currentIndex().isValid() && m_model->rowCount() > 0 && event->reason() != Qt::MouseFocusReason)
        setCurrentIndex(m_model->index(0, 0));
    updateCurrentRow();
}

void DataGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    updateCurrentRow();
}

void DataGrid::updateCurrentRow()
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        viewport()->update(0, rowViewportPosition(current.row()), viewport()->width(), rowHeight(current.row()));
}

void DataGrid::suspendUpdates()
{
    ++m_suspended;
    setUpdatesEnabled(false);
}

void DataGrid::resumeUpdates()
{
    if (m_suspended == 0 || --m_suspended > 0)
        return;
    setUpdatesEnabled(true);
    showCurrentRow();
}

void DataGrid::setLocked(bool locked)
{
    // The palette holds both states, so that locking is only disabling: light yellow with the current row
    // highlighted while usable (active and inactive groups); locked (disabled group), every row alike, the
    // current one included: grey text on the button face.
    const QPalette light = ApplicationLook::lightPalette();
    QPalette p = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, ApplicationLook::LightYellow);
        p.setColor(group, QPalette::Highlight, light.color(QPalette::Active, QPalette::Highlight));
        p.setColor(group, QPalette::HighlightedText, light.color(QPalette::Active, QPalette::HighlightedText));
    }
    const QColor face = light.color(QPalette::Button);
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    p.setColor(QPalette::Disabled, QPalette::Highlight, face);
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, light.color(QPalette::Disabled, QPalette::Text));
    ApplicationLook::keepPalette(this, p);
    setEnabled(!locked);
}

void DataGrid::fitColumnsToTitles(const QString &yieldingField)
{
    QHeaderView *titles = horizontalHeader();
    QFont font = titles->font();
    font.setBold(true);
    font.setItalic(true);
    const QFontMetrics metrics(font);
    const int padding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titles) + 8;
    const int columns = m_model->columnCount();
    QVector<int> needed(columns);
    QVector<int> widths(columns);
    int total = 0;
    for (int c = 0; c < columns; ++c) {
        needed[c] =
            metrics.horizontalAdvance(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + padding;
        widths[c] = qMax(columnWidth(c), needed[c]);
        total += widths[c];
    }
    const int available = width() - 2 * frameWidth() - verticalHeader()->width() -
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const int yielding = yieldingField.isEmpty() ? -1 : columnOfField(yieldingField);
    if (yielding >= 0 && total > available)
        widths[yielding] = qMax(needed[yielding], widths[yielding] - (total - available));
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, widths[c]);
}

void DataGrid::setTitleStyle(int column, TitleStyle style)
{
    if (column < 0 || column >= m_titleStyles.size())
        return;
    m_titleStyles[column] = style;
    // Qt's header draws one font for all sections; the styled title is shown through the header's model.
    QFont font = horizontalHeader()->font();
    font.setBold(style != TitleStyle::Normal);
    font.setItalic(style == TitleStyle::BoldItalic);
    m_model->setHeaderFont(column, font);
}

DataGrid::TitleStyle DataGrid::titleStyle(int column) const
{
    return m_titleStyles.value(column, TitleStyle::Normal);
}

int DataGrid::columnOfField(const QString &field) const
{
    const auto &columns = m_model->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}
