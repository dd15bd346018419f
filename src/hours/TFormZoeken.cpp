/*
 * A search-and-pick window that a shell keeps once and reuses. open() gets or creates it through
 * the shell, remembers the owner window and the widget focused in it, sets the kind and searches
 * at once. Typing restarts a half-second single-shot timer that runs the same search, while Return
 * and the search button run it straight away. Each search refills ZQuery1 through the grid, scoped
 * by the owner's shown user, customer and project. A pick hands the current row's key and name to
 * the owner's pick method for the kind and closes. Cancel and Escape close without a pick. Closing
 * drops the owner, so nothing the window still does reaches it.
 */
#include "TFormZoeken.h"

#include "DataGrid.h"
#include "HandlerGuard.h"
#include "KeyAction.h"
#include "PickTarget.h"
#include "PictureIcon.h"
#include "Shell.h"
#include "StatusScope.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pixel width of the grid's only column, the name column.
constexpr int NameColumnWidth = 250;

} // namespace

TFormZoeken::TFormZoeken(Shell &shell)
    : ChildWindow(shell, QStringLiteral("FormZoeken"), QStringLiteral("Zoeken"), QSize(305, 301)),
      ZQuery1(shell.connectionName())
{
    shell.attachLog(ZQuery1);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(QStringLiteral("Zoek naar"), bevel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(bevel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    SpeedButton1 = new QToolButton(bevel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(PictureIcon::button(QStringLiteral("search")));
    SpeedButton1->setToolTip(QStringLiteral("Zoeken"));
    auto *filterRow = new QHBoxLayout(bevel);
    filterRow->setContentsMargins(6, 4, 4, 4);
    filterRow->addWidget(Label1);
    filterRow->addWidget(Edit1, 1);
    filterRow->addWidget(SpeedButton1);

    Label3 = new QLabel(QStringLiteral("Aantal records: 0"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont boldFont = Label3->font();
    boldFont.setBold(true);
    Label3->setFont(boldFont);
    QPalette blue = Label3->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label3->setPalette(blue);

    // The grid is built for the kind set at construction, which is Customers by default. open()
    // changes the kind afterwards, so SpeedButton1Click sets the column field and header again on
    // every search.
    DBGrid1 = new DataGrid(
        ZQuery1, {GridColumn{m_kind.title(), m_kind.nameField(), NameColumnWidth}},
        [&shell](const QString &text) { return shell.Translate(text); }, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));

    BitBtn1 = new QPushButton(PictureIcon::button(QStringLiteral("pick")), QStringLiteral("Selecteer"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(PictureIcon::button(QStringLiteral("cancel")), QStringLiteral("Annuleren"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Edit1Change restarts this single-shot timer on each keystroke, so a search runs only once
    // typing has paused for 500 ms.
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(bevel);
    layout->addWidget(Label3);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    setTabOrder(Edit1, SpeedButton1);
    setTabOrder(SpeedButton1, DBGrid1);
    setTabOrder(DBGrid1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    connect(Edit1, &QLineEdit::textChanged, this, HandlerGuard::guarded([this] { Edit1Change(); }));
    connect(Edit1, &QLineEdit::returnPressed, this, HandlerGuard::guarded([this] { SpeedButton1Click(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, HandlerGuard::guarded([this] { SpeedButton1Click(); }));
    connect(Timer1, &QTimer::timeout, this, HandlerGuard::guarded([this] { Timer1Timer(); }));
    connect(BitBtn1, &QPushButton::clicked, this, HandlerGuard::guarded([this] { BitBtn1Click(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, HandlerGuard::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, &TFormZoeken::cancel);
    // By keyboard: Down from the search text into the list, Enter in the list picks its row, Escape closes.
    KeyAction::install(Edit1, {QKeyCombination(Qt::Key_Down)}, [this] { DBGrid1->setFocus(Qt::TabFocusReason); });
    KeyAction::install(DBGrid1, {QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::Key_Enter)},
                       HandlerGuard::guarded([this] { BitBtn1Click(); }));
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // This context makes Escape act only while the focus is in this window or one of its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &TFormZoeken::cancel);
}

TFormZoeken *TFormZoeken::open(Shell &shell, QWidget *owner, SearchKind::Kind kind)
{
    // Where the person was in the owner, before this window takes the focus.
    QWidget *focus = QApplication::focusWidget();
    // The factory lambda runs only when the shell has no window of this name yet. Otherwise the
    // open one is reused with its filter text unchanged.
    auto *dialog = qobject_cast<TFormZoeken *>(
        shell.OpenChildWindow(QStringLiteral("TFormZoeken"), [&shell] { return new TFormZoeken(shell); }));
    dialog->m_owner = owner;
    // The focus is kept only when it lies inside the owner. Focus in any other window gives
    // nullptr, and cancel then moves no focus.
    dialog->m_ownerFocus = owner && owner->isAncestorOf(focus) ? focus : nullptr;
    dialog->m_kind = SearchKind(kind);
    // Searches the current text at once. With exactly one match this picks and closes, so the
    // returned window may already be closing.
    dialog->SpeedButton1Click();
    return dialog;
}

void TFormZoeken::cancel()
{
    // The focus goes back first, so that the owner is the window shown on top when this one closes.
    if (QWidget *focus = m_ownerFocus.data())
        focus->setFocus(Qt::OtherFocusReason);
    closeWindow();
}

PickTarget *TFormZoeken::owner() const
{
    // Null once the owner is gone or has been dropped on close, and for an owner that is not a
    // PickTarget. Searches then run with a default scope and picks reach nobody.
    return dynamic_cast<PickTarget *>(m_owner.data());
}

void TFormZoeken::closeEvent(QCloseEvent *event)
{
    // The base class decides whether to close. A refused close keeps the owner and the timer as
    // they were.
    ChildWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // A closed search does nothing more until it is gone: its typing delay does not search (and pick) again, and
    // nothing it still does reaches its owner.
    Timer1->stop();
    m_owner = nullptr;
}

void TFormZoeken::SpeedButton1Click()
{
    // The text is searched now; the typing delay would only search it again, taking the focus from the list.
    Timer1->stop();
    StatusScope status(shell(), QStringLiteral("gegevens laden..."));
    SearchKind::Scope scope;
    if (const PickTarget *target = owner())
        scope = {target->ShownUser(), target->CustomerKey(), target->ProjectKey()};
    const QStringList lines = m_kind.statement(Edit1->text(), scope);
    // Needed before reloading, because the kind may differ from the one the grid was built with or
    // last searched.
    DBGrid1->statementModel()->setColumnField(0, m_kind.nameField());
    // The statement is emptied, refilled line by line and opened inside the grid's reload
    // callback. `lines` is captured by reference and outlives the call.
    DBGrid1->reload([this, &lines] {
        ZQuery1.clear();
        for (const QString &line : lines)
            ZQuery1.add(line);
        ZQuery1.open();
    });
    DBGrid1->statementModel()->setHeaderData(0, Qt::Horizontal, shell().Translate(m_kind.title()), Qt::DisplayRole);
    setWindowTitle(shell().Translate(m_kind.caption()));
    Label3->setText(shell().Translate(QStringLiteral("Aantal records")) + QStringLiteral(": ") +
                    QString::number(ZQuery1.recordCount()));
    // A single match, such as a filter naming one customer exactly, is picked without asking. Zero
    // or several matches stay listed for the person.
    if (ZQuery1.recordCount() == 1) {
        BitBtn1Click();
        return;
    }
    // Focus returns to the filter so the person can keep typing.
    Edit1->setFocus();
}

void TFormZoeken::BitBtn1Click()
{
    if (PickTarget *target = owner()) {
        // With no open row, the owner still gets a pick, with key 0 and an empty name.
        const bool hasRow = ZQuery1.isOpen() && !ZQuery1.isEmpty();
        const QString name = hasRow ? ZQuery1.text(m_kind.nameField()) : QString();
        const int key = hasRow ? ZQuery1.integer(m_kind.keyField()) : 0;
        switch (m_kind.kind()) {
        case SearchKind::Customers:
            target->pickCustomer(key, name);
            break;
        case SearchKind::Projects:
            target->pickProject(key, name);
            break;
        case SearchKind::Activities:
            target->pickActivity(key, name);
            break;
        case SearchKind::Users:
            target->pickUser(key, name);
            break;
        }
    }
    // Closes whether or not an owner received the pick.
    closeWindow();
}

void TFormZoeken::Edit1Change()
{
    Timer1->stop();
    // Stop then start restarts the full 500 ms. Typing "abc" quickly therefore runs a single
    // search for "abc".
    Timer1->start();
}

void TFormZoeken::Timer1Timer()
{
    Timer1->stop();
    // Same path as the button, including the automatic pick when there is exactly one match.
    SpeedButton1Click();
}
