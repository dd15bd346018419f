/*
 * Builds and runs a link window from its LinkWindowDescription: the constructor creates the
 * controls, connects them and fills the owner combo box. ComboBox1Change reads both lists, the
 * left through ZQuery1 and the right through ZQuery2, and then sets the arrow buttons from what
 * they hold. Each link or unlink builds its statement with LinkStatements, runs it through
 * ZQueryTemp in changeLink and calls ComboBox1Change again. OwnerKeys holds the owner keys in the
 * order of the combo box items, and m_notLinkedSort and m_linkedSort keep each list's sort key
 * across reloads.
 */
#include "LinkWindow.h"

#include "ApplicationLook.h"
#include "DatabaseFault.h"
#include "HandlerGuard.h"
#include "PictureIcon.h"
#include "Shell.h"
#include "StatementError.h"
#include "StatusScope.h"
#include "TDM1.h"
#include "TitleSort.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <exception>

namespace {

// Places of the controls, in pixels from the window's top left corner.
constexpr int Margin = 8;
constexpr int ListLabelTop = 46;
constexpr int ListLabelHeight = 16;
constexpr int GridTop = 64;
constexpr int GridHeight = 381;
constexpr int ButtonWidth = 23;
constexpr int ButtonHeight = 22;
constexpr int GapBesideButtons = 3;
constexpr int OwnerComboWidth = 201;
// Room beside a column title's text for the header's margins.

} // namespace

// m_statements keeps a reference to m_description, which the header declares before it, so the
// reference points at the moved-in copy and not at the parameter.
LinkWindow::LinkWindow(Shell &shell, LinkWindowDescription description)
    : ChildWindow(shell, description.objectName, description.caption, description.clientSize),
      m_description(std::move(description)), m_statements(m_description), ZQuery1(shell.connectionName()),
      ZQuery2(shell.connectionName()), ZQueryTemp(shell.connectionName())
{
    shell.attachLog(ZQuery1);
    shell.attachLog(ZQuery2);
    shell.attachLog(ZQueryTemp);
    createControls();
    connectHandlers();
    // FormCreate comes last because it fills ComboBox1 and reads into the grids that
    // createControls makes; it calls ComboBox1Change itself.
    FormCreate();
}

LinkWindow::~LinkWindow()
{
    // The grids show the rows of the statements, so they go before the statements do.
    delete DBGrid1;
    delete DBGrid2;
    // event() tests both pointers, so they are cleared once the grids are gone.
    DBGrid1 = DBGrid2 = nullptr;
}

void LinkWindow::createControls()
{
    const LinkWindowDescription &d = m_description;

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setGeometry(4, 4, width() - 8, 36);
    Label3 = new QLabel(d.ownerLabel, Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setProperty(TDM1::TagProperty, -1); // owner names are data
    ComboBox1->setEditable(false);
    ComboBox1->setFixedWidth(OwnerComboWidth);
    ApplicationLook::makeLightYellow(ComboBox1);
    Label3->setBuddy(ComboBox1);
    // The strip puts label and combo box side by side, and the stretch keeps them at the left; the
    // rest of the window uses fixed geometry.
    auto *strip = new QHBoxLayout(Panel1);
    strip->setContentsMargins(Margin, 4, Margin, 4);
    strip->setSpacing(Margin);
    strip->addWidget(Label3);
    strip->addWidget(ComboBox1);
    strip->addStretch();

    // Both grids get this lambda, which goes through the shell's Translate.
    const auto translate = [this](const QString &text) { return this->shell().Translate(text); };
    // The right list starts just past the buttons: with buttonLeft 328 it starts at 328 + 23 + 3 =
    // 354.
    const int rightLeft = d.buttonLeft + ButtonWidth + GapBesideButtons;

    Label1 = new QLabel(d.notLinkedLabel, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Both labels and grids use gridWidth, so the two lists are the same size; the left one starts
    // at Margin (8).
    Label1->setGeometry(Margin, ListLabelTop, d.gridWidth, ListLabelHeight);
    DBGrid1 = new DataGrid(ZQuery1, d.columns, translate, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(Margin, GridTop, d.gridWidth, GridHeight);
    Label1->setBuddy(DBGrid1);

    Label2 = new QLabel(d.linkedLabel, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(rightLeft, ListLabelTop, d.gridWidth, ListLabelHeight);
    DBGrid2 = new DataGrid(ZQuery2, d.columns, translate, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setGeometry(rightLeft, GridTop, d.gridWidth, GridHeight);
    Label2->setBuddy(DBGrid2);

    for (DataGrid *grid : {DBGrid1, DBGrid2}) {
        // The default sort column is marked in both lists from the start.
        grid->setTitleStyle(grid->columnOfField(d.defaultSortField), DataGrid::TitleStyle::Bold);
        // event() repeats this fitting after each translation of the window.
        grid->fitColumnsToTitles(d.defaultSortField);
    }

    // Tops 200 and 228, then 276 and 304, put the link pair and the unlink pair 28 pixels apart
    // within each pair and 48 between the pairs.
    SpeedButton1 = arrowButton("SpeedButton1", "link", QStringLiteral("Geselecteerde items koppelen"), 200);
    SpeedButton2 = arrowButton("SpeedButton2", "link-all", QStringLiteral("Alles koppelen"), 228);
    SpeedButton3 = arrowButton("SpeedButton3", "unlink", QStringLiteral("Geselecteerde items ontkoppelen"), 276);
    SpeedButton4 = arrowButton("SpeedButton4", "unlink-all", QStringLiteral("Alles ontkoppelen"), 304);

    // Tab goes from the owner to the left list, the four buttons in order, then the right list.
    setTabOrder(ComboBox1, DBGrid1);
    setTabOrder(DBGrid1, SpeedButton1);
    setTabOrder(SpeedButton1, SpeedButton2);
    setTabOrder(SpeedButton2, SpeedButton3);
    setTabOrder(SpeedButton3, SpeedButton4);
    setTabOrder(SpeedButton4, DBGrid2);
}

bool LinkWindow::event(QEvent *event)
{
    // The translation records the language the window now shows in its tag: the titles have changed.
    if (event->type() == QEvent::DynamicPropertyChange && DBGrid1 && DBGrid2 &&
        static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == TDM1::TagProperty) {
        DBGrid1->fitColumnsToTitles(m_description.defaultSortField);
        DBGrid2->fitColumnsToTitles(m_description.defaultSortField);
    }
    return ChildWindow::event(event);
}

QToolButton *LinkWindow::arrowButton(const char *name, const char *icon, const QString &hint, int top)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromUtf8(name));
    button->setIcon(PictureIcon::button(QString::fromUtf8(icon)));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(hint);
    button->setGeometry(m_description.buttonLeft, top, ButtonWidth, ButtonHeight);
    // StrongFocus lets the buttons take part in the tab order set in createControls.
    button->setFocusPolicy(Qt::StrongFocus);
    // Each arrow button starts disabled until UpdateLinkButtons sees rows in its list.
    button->setEnabled(false);
    return button;
}

void LinkWindow::connectHandlers()
{
    // activated is emitted only for a user's choice, so the setCurrentIndex in FormCreate does not
    // run ComboBox1Change a second time.
    connect(ComboBox1, &QComboBox::activated, this, HandlerGuard::guarded([this] { ComboBox1Change(); }));
    connect(DBGrid1, &DataGrid::titleClicked, this,
            [this](int column) { HandlerGuard::run([this, column] { DBGrid1TitleClick(column); }); });
    connect(DBGrid2, &DataGrid::titleClicked, this,
            [this](int column) { HandlerGuard::run([this, column] { DBGrid2TitleClick(column); }); });
    // The double-click and the single-item button of each list share one handler, so both do the
    // same.
    const auto link = HandlerGuard::guarded([this] { DBGrid1DblClick(); });
    const auto unlink = HandlerGuard::guarded([this] { DBGrid2DblClick(); });
    connect(DBGrid1, &DataGrid::listDoubleClicked, this, link);
    connect(SpeedButton1, &QToolButton::clicked, this, link);
    connect(DBGrid2, &DataGrid::listDoubleClicked, this, unlink);
    connect(SpeedButton3, &QToolButton::clicked, this, unlink);
    connect(SpeedButton2, &QToolButton::clicked, this, HandlerGuard::guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, HandlerGuard::guarded([this] { SpeedButton4Click(); }));
}

void LinkWindow::FormCreate()
{
    StatusScope status(shell(), QStringLiteral("gegevens laden..."));
    // Both are cleared together so OwnerKeys and the combo items stay in step, index for index.
    OwnerKeys.clear();
    ComboBox1->clear();
    ZQueryTemp.clear();
    for (const QString &line : m_description.ownerStatement)
        ZQueryTemp.add(line);
    ZQueryTemp.open();
    for (ZQueryTemp.first(); !ZQueryTemp.eof(); ZQueryTemp.next()) {
        // The key is kept as decimal text and turned back into a number by ownerKey.
        OwnerKeys.append(QString::number(ZQueryTemp.field(m_description.ownerKeyField).toLongLong()));
        ComboBox1->addItem(ZQueryTemp.text(m_description.ownerNameField));
    }
    ZQueryTemp.close();
    // Chooses the first owner, or none (-1) when the statement gave no rows; ComboBox1Change then
    // leaves both lists closed and empty.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox1Change();
    DBGrid1->setFocus();
}

std::optional<qint64> LinkWindow::ownerKey() const
{
    // Index -1 (nothing chosen) or an index past OwnerKeys gives no key.
    const int index = ComboBox1->currentIndex();
    if (index < 0 || index >= OwnerKeys.size())
        return std::nullopt;
    return OwnerKeys.at(index).toLongLong();
}

void LinkWindow::ComboBox1Change()
{
    StatusScope status(shell(), QStringLiteral("gegevens laden..."));
    // Both lists in one reading: on a server, one request.
    DBGrid1->reload([this] {
        DBGrid2->reload([this] {
            // A list without an owner is left out of the reading, so with no owner nothing is
            // opened.
            QList<Statement *> reading;
            if (prepareItems(ZQuery1, m_notLinkedSort, false))
                reading << &ZQuery1;
            if (prepareItems(ZQuery2, m_linkedSort, true))
                reading << &ZQuery2;
            Statement::openTogether(reading);
        });
    });
    // Set only after both reloads, so the buttons follow the rows now in ZQuery1 and ZQuery2.
    UpdateLinkButtons();
}

void LinkWindow::OpenNotLinked()
{
    openItems(DBGrid1, ZQuery1, m_notLinkedSort, false);
}

void LinkWindow::OpenLinked()
{
    openItems(DBGrid2, ZQuery2, m_linkedSort, true);
}

void LinkWindow::openItems(DataGrid *grid, Statement &query, QString &sortKey, bool linkedItems)
{
    // The lambda captures by reference, so query and sortKey must outlive the reload call; both
    // are members passed in by reference.
    grid->reload([&] {
        if (prepareItems(query, sortKey, linkedItems))
            query.open();
    });
}

bool LinkWindow::prepareItems(Statement &query, QString &sortKey, bool linkedItems)
{
    // An empty sort key falls back to the default field and is written back, so after the first
    // call sortKey holds the key in use.
    if (sortKey.isEmpty())
        sortKey = m_description.defaultSortField;
    // The statement is cleared before the owner check, so with no owner it holds no lines.
    query.clear();
    // Without an owner there is nothing to list; the list stays closed and empty.
    const std::optional<qint64> owner = ownerKey();
    if (!owner)
        return false;
    const QStringList lines =
        linkedItems ? m_statements.linked(*owner, sortKey) : m_statements.notLinked(*owner, sortKey);
    for (const QString &line : lines)
        query.add(line);
    return true;
}

void LinkWindow::UpdateLinkButtons()
{
    // Link buttons follow the left list and unlink buttons the right one.
    SpeedButton1->setEnabled(!ZQuery1.isEmpty());
    SpeedButton2->setEnabled(!ZQuery1.isEmpty());
    SpeedButton3->setEnabled(!ZQuery2.isEmpty());
    SpeedButton4->setEnabled(!ZQuery2.isEmpty());
}

void LinkWindow::DBGrid1TitleClick(int column)
{
    // A title click on a closed list (no owner) changes neither the sort key nor the title styles.
    if (!ZQuery1.isOpen())
        return;
    sortOnTitle(DBGrid1, m_notLinkedSort, column);
    OpenNotLinked();
}

void LinkWindow::DBGrid2TitleClick(int column)
{
    if (!ZQuery2.isOpen())
        return;
    sortOnTitle(DBGrid2, m_linkedSort, column);
    OpenLinked();
}

void LinkWindow::sortOnTitle(DataGrid *grid, QString &sortKey, int column)
{
    // QList::value gives a default GridColumn for an index outside the list; that, or a column
    // without a field, leaves sort and titles as they are.
    const QString field = m_description.columns.value(column).field;
    if (field.isEmpty())
        return;
    // All titles are reset first, so only the clicked column is marked.
    for (int c = 0; c < m_description.columns.size(); ++c)
        grid->setTitleStyle(c, DataGrid::TitleStyle::Normal);
    // TitleSort works out the new key from the old key and the clicked field; its descending flag
    // picks bold italic over bold.
    const TitleSort::Result order = TitleSort::afterClick(sortKey, field);
    grid->setTitleStyle(column, order.descending ? DataGrid::TitleStyle::BoldItalic : DataGrid::TitleStyle::Bold);
    sortKey = order.sortKey;
}

void LinkWindow::DBGrid1DblClick()
{
    const std::optional<qint64> owner = ownerKey();
    // Nothing happens on an empty list or without an owner; otherwise the key of the left list's
    // current row is linked.
    if (ZQuery1.isEmpty() || !owner)
        return;
    StatusScope status(shell(), m_description.linkingStatus);
    // The two guards last until the method returns, after changeLink has read both lists again.
    GridUpdatesSuspended holdLeft(DBGrid1);
    GridUpdatesSuspended holdRight(DBGrid2);
    changeLink(m_statements.insert(*owner, ZQuery1.field(m_description.itemKeyField).toLongLong()), LinkChange::Link);
}

void LinkWindow::DBGrid2DblClick()
{
    const std::optional<qint64> owner = ownerKey();
    if (ZQuery2.isEmpty() || !owner)
        return;
    StatusScope status(shell(), m_description.unlinkingStatus);
    GridUpdatesSuspended holdLeft(DBGrid1);
    GridUpdatesSuspended holdRight(DBGrid2);
    // The key comes from the right list's current row.
    changeLink(m_statements.remove(*owner, ZQuery2.field(m_description.itemKeyField).toLongLong()), LinkChange::Unlink);
}

void LinkWindow::changeLink(const QStringList &lines, LinkChange change)
{
    ZQueryTemp.clear();
    for (const QString &line : lines)
        ZQueryTemp.add(line);
    // The failure is kept and rethrown only after the lists are read again; rethrowing inside the
    // catch would skip ComboBox1Change.
    std::exception_ptr failure;
    try {
        ZQueryTemp.exec();
    } catch (const StatementError &error) {
        // Another manager linked the same pair since the list was read: the pair is linked, as asked.
        if (change != LinkChange::Link || !DatabaseFault::isDuplicateKey(error.code()))
            failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // Closed on success and on failure alike.
    ZQueryTemp.close();
    ComboBox1Change();
    if (failure)
        std::rethrow_exception(failure);
}

void LinkWindow::SpeedButton2Click()
{
    forEveryRow(ZQuery1, &LinkWindow::DBGrid1DblClick);
}

void LinkWindow::SpeedButton4Click()
{
    forEveryRow(ZQuery2, &LinkWindow::DBGrid2DblClick);
}

// The guards here cover the whole run, around the guards each step takes.
void LinkWindow::forEveryRow(Statement &query, void (LinkWindow::*step)())
{
    GridUpdatesSuspended holdLeft(DBGrid1);
    GridUpdatesSuspended holdRight(DBGrid2);
    // Each step reloads both lists, so the row just linked or unlinked leaves this list and the
    // step acts on the list's current row again.
    query.first();
    // With 5 rows at the start the step runs at most 5 times, and it stops earlier once the
    // reloaded list is at eof.
    for (int left = query.recordCount(); left > 0 && !query.eof(); --left)
        (this->*step)();
}
