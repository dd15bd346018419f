#include "TFormUrenregistratie.h"

#include "ApplicationLook.h"
#include "ButtonKeys.h"
#include "DataGrid.h"
#include "DatabaseFault.h"
#include "DateTexts.h"
#include "DayTotal.h"
#include "EntryOverlaps.h"
#include "EntryTimes.h"
#include "HandlerGuard.h"
#include "HourEntryCheck.h"
#include "HourStatements.h"
#include "KeyAction.h"
#include "PictureIcon.h"
#include "StatementError.h"
#include "StatusScope.h"
#include "TFormZoeken.h"
#include "TitleSort.h"
#include "TypedCharacterReplacer.h"
#include "WeekCopy.h"
#include "WeekPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString KeyField = QStringLiteral("Uren_seqnr");

QList<Statement *> pointersTo(std::vector<Statement> &statements)
{
    QList<Statement *> pointers;
    for (Statement &statement : statements)
        pointers << &statement;
    return pointers;
}
const QString DateField = QStringLiteral("Uren_datum");
const QString SortableDateField = QStringLiteral("Uren_datum_mysql");
const QString Descending = QStringLiteral(" DESC");
// The background of an entry that shares time with another of its day.
const QColor OverlapBackground{255, 214, 196};

QList<GridColumn> gridColumns()
{
    return {
        {QStringLiteral("Datum"), DateField, 70},
        {QStringLiteral("Tijd van"), QStringLiteral("Uren_tijd_van"), 70},
        {QStringLiteral("Tijd tot"), QStringLiteral("Uren_tijd_tot"), 70},
        {QStringLiteral("Klant"), QStringLiteral("Klnt_naam_org"), 150},
        {QStringLiteral("Project"), QStringLiteral("Proj_naam"), 150},
        {QStringLiteral("Activiteit"), QStringLiteral("Act_omschrijving"), 150},
        {QStringLiteral("Opmerkingen"), QStringLiteral("Uren_opmerkingen"), 250},
    };
}

// The choices of the time boxes: 06:30 to 19:30 in steps of half an hour.
QStringList timeChoices()
{
    QStringList times;
    for (QTime time(6, 30); time < QTime(20, 0); time = time.addSecs(30 * 60))
        times << DateTexts::TimeToText(time);
    return times;
}

// A stored day text DD-MM-YYYY read as a date and written again, so that a day written without leading
// zeros still finds its day; an unreadable text stays as it is.
QString normalisedDay(const QString &text)
{
    const QDate date = DateTexts::TextToDate(text);
    return date.isValid() ? DateTexts::DateToText(date) : text;
}

enum class EndOfDay { Earliest, Latest };
struct EntryEnd
{
    int key = 0;
    QString text; // in the form of the time choices
};

// Of a day's entries (key and end time, ordered by the end time as text), the one that ends first or last.
// Times are compared as times of day, so an end time stored as "8:30" by an older version still sorts
// before "17:00"; an end time that cannot be read only counts when no other can.
std::optional<EntryEnd> endTimeOfDay(Statement &entries, EndOfDay which)
{
    std::optional<EntryEnd> found;
    std::optional<QTime> foundTime;
    for (entries.first(); !entries.eof(); entries.next()) {
        const QString text = entries.text(QStringLiteral("Uren_tijd_tot"));
        const auto time = EntryTimes::read(text);
        const bool better =
            !found || (time && (!foundTime || (which == EndOfDay::Latest ? *time >= *foundTime : *time < *foundTime)));
        if (better) {
            found = EntryEnd{entries.integer(QStringLiteral("Uren_seqnr")), time ? DateTexts::TimeToText(*time) : text};
            foundTime = time;
        }
    }
    return found;
}

template <typename Widget> Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

const QStringList TFormUrenregistratie::EntryColumns{
    QStringLiteral("Uren_fk_gebruiker"),  QStringLiteral("Uren_datum"),       QStringLiteral("Uren_tijd_van"),
    QStringLiteral("Uren_tijd_tot"),      QStringLiteral("Uren_fk_klant"),    QStringLiteral("Uren_fk_project"),
    QStringLiteral("Uren_fk_activiteit"), QStringLiteral("Uren_opmerkingen"), QStringLiteral("Uren_datum_mysql")};

TFormUrenregistratie::TFormUrenregistratie(Shell &shell)
    : ChildWindow(shell, QStringLiteral("FormUrenregistratie"), QStringLiteral("Rozuvadovazivad"), QSize(966, 505)),
      ZQuery1(shell.connectionName()), ZQueryTemp(shell.connectionName()), m_week(DateTexts::CurrentWeekMonday().date())
{
    shell.attachLog(ZQuery1);
    shell.attachLog(ZQueryTemp);
    createControls();
    connectHandlers();
    FormCreate();
}

void TFormUrenregistratie::createControls()
{
    auto button = [this](const char *name, const char *icon, const char *text) {
        auto *b =
            named(new QPushButton(PictureIcon::button(QLatin1String(icon)), QString::fromLatin1(text), this), name);
        b->setFixedSize(101, 25);
        return b;
    };
    BtnToevoegen1 = button("BtnToevoegen1", "add", "Toevoegen");
    BtnVerwijderen1 = button("BtnVerwijderen1", "delete", "Verwijderen");
    BtnOpslaan1 = button("BtnOpslaan1", "save", "Opslaan");
    BtnAnnuleren1 = button("BtnAnnuleren1", "cancel", "Annuleren");
    BtnWijzigen1 = button("BtnWijzigen1", "edit", "Wijzigen");
    ButtonKeys::giveEntryButtons(this, BtnToevoegen1, BtnVerwijderen1, BtnOpslaan1, BtnAnnuleren1, BtnWijzigen1);
    SpeedButton6 = named(new QToolButton(this), "SpeedButton6");
    SpeedButton6->setIcon(PictureIcon::button(QStringLiteral("user-switch")));
    SpeedButton6->setToolTip(QStringLiteral("Selecteer andere gebruiker"));
    SpeedButton6->setAutoRaise(true);
    SpeedButton6->setIconSize(QSize(20, 20));
    SpeedButton6->setVisible(false);

    auto *entryFrame = named(new QFrame(this), "Panel1");
    entryFrame->setFrameShape(QFrame::StyledPanel);
    auto label = [entryFrame](const char *name, const char *text) {
        return named(new QLabel(QString::fromLatin1(text), entryFrame), name);
    };
    auto searchButton = [entryFrame](const char *name) {
        auto *b = named(new QToolButton(entryFrame), name);
        b->setIcon(PictureIcon::button(QStringLiteral("search")));
        b->setToolTip(QStringLiteral("Zoeken"));
        return b;
    };
    Label2 = label("Label2", "Datum");
    DT1 = named(new QComboBox(entryFrame), "DT1");
    DT1->setProperty("tag", -1);
    DT1->setMinimumWidth(170);
    Label1 = label("Label1", "Tijd van");
    CB1 = named(new QComboBox(entryFrame), "CB1");
    Label3 = label("Label3", "tot");
    CB2 = named(new QComboBox(entryFrame), "CB2");
    for (QComboBox *box : {CB1, CB2}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setProperty("tag", -1);
        box->setFixedWidth(76);
        box->setMaxVisibleItems(14);
        // A typed "," or "." becomes ":". Keys reach the box itself while it has the focus, and its line edit
        // when sent there directly.
        for (QWidget *field : {static_cast<QWidget *>(box), static_cast<QWidget *>(box->lineEdit())})
            new TypedCharacterReplacer(field,
                                       {{QLatin1Char(','), QLatin1Char(':')}, {QLatin1Char('.'), QLatin1Char(':')}});
    }
    Label4 = label("Label4", "Klant");
    Edit4 = named(new QLineEdit(entryFrame), "Edit4");
    SpeedButton1 = searchButton("SpeedButton1");
    Label5 = label("Label5", "Project");
    Edit5 = named(new QLineEdit(entryFrame), "Edit5");
    SpeedButton2 = searchButton("SpeedButton2");
    Label6 = label("Label6", "Activiteit");
    Edit6 = named(new QLineEdit(entryFrame), "Edit6");
    SpeedButton3 = searchButton("SpeedButton3");
    for (QLineEdit *name : {Edit4, Edit5, Edit6})
        name->setReadOnly(true);
    Label7 = label("Label7", "Opmerkingen");
    Edit7 = named(new QLineEdit(entryFrame), "Edit7");
    const std::pair<QLabel *, QWidget *> buddies[] = {{Label2, DT1},   {Label1, CB1},   {Label3, CB2},  {Label4, Edit4},
                                                      {Label5, Edit5}, {Label6, Edit6}, {Label7, Edit7}};
    for (const auto &[caption, field] : buddies)
        caption->setBuddy(field);

    auto *entry = new QGridLayout(entryFrame);
    entry->setContentsMargins(8, 8, 8, 8);
    entry->setHorizontalSpacing(6);
    entry->setVerticalSpacing(6);
    entry->addWidget(Label2, 0, 0);
    entry->addWidget(DT1, 0, 1);
    auto *times = new QHBoxLayout;
    times->addSpacing(6);
    times->addWidget(Label1);
    times->addWidget(CB1);
    times->addSpacing(6);
    times->addWidget(Label3);
    times->addWidget(CB2);
    times->addStretch();
    entry->addLayout(times, 0, 2);
    const std::tuple<QLabel *, QLineEdit *, QToolButton *> names[] = {
        {Label4, Edit4, SpeedButton1}, {Label5, Edit5, SpeedButton2}, {Label6, Edit6, SpeedButton3}};
    int row = 1;
    for (const auto &[caption, field, search] : names) {
        entry->addWidget(caption, row, 0);
        entry->addWidget(field, row, 1, 1, 2);
        entry->addWidget(search, row, 3);
        ++row;
    }
    entry->addWidget(Label7, row, 0);
    entry->addWidget(Edit7, row, 1, 1, 3);
    entry->setColumnStretch(2, 1);

    m_weekPanel = new WeekPanel(this);
    auto *weekFrame = named(new QFrame(this), "Panel2");
    weekFrame->setFrameShape(QFrame::StyledPanel);
    auto *weekLayout = new QVBoxLayout(weekFrame);
    weekLayout->setContentsMargins(0, 0, 0, 0);
    weekLayout->addWidget(m_weekPanel);

    DBGrid1 = named(new DataGrid(
                        ZQuery1, gridColumns(), [this](const QString &text) { return shell().Translate(text); }, this),
                    "DBGrid1");
    DBGrid1->setTitleStyle(0, DataGrid::TitleStyle::Bold);
    // Every reading of the list finds the entries that overlap; their rows are coloured with a tip.
    connect(DBGrid1->statementModel(), &QAbstractItemModel::modelReset, this, [this] { findOverlaps(); });
    DBGrid1->statementModel()->setRowNotes([this](int row) { return overlapNote(row); });
    // The list's context menu, with keys while the list has the focus.
    ActionDupliceren = new QAction(QStringLiteral("Dupliceren"), this);
    ActionDupliceren->setObjectName(QStringLiteral("ActionDupliceren"));
    ActionDupliceren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    ActionKopieerVorigeWeek = new QAction(QStringLiteral("Kopieer vorige week"), this);
    ActionKopieerVorigeWeek->setObjectName(QStringLiteral("ActionKopieerVorigeWeek"));
    ActionKopieerVorigeWeek->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    for (QAction *action : {ActionDupliceren, ActionKopieerVorigeWeek}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        DBGrid1->addAction(action);
    }
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ActionDupliceren, &QAction::triggered, this, HandlerGuard::guarded([this] { DuplicateEntry(); }));
    connect(ActionKopieerVorigeWeek, &QAction::triggered, this, HandlerGuard::guarded([this] { CopyPreviousWeek(); }));

    m_refresh = new DelayedRefresh(this);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    for (QWidget *b : std::initializer_list<QWidget *>{BtnToevoegen1, BtnVerwijderen1, BtnOpslaan1, BtnAnnuleren1,
                                                       BtnWijzigen1, SpeedButton6})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *left = new QVBoxLayout;
    left->addLayout(buttons);
    left->addWidget(entryFrame, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(weekFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);

    // Tab follows the entry fields as a person fills them, each search button right after its field, then the
    // buttons, the user switch, the list and the week panel.
    QList<QWidget *> order{DT1,          CB1,           CB2,          Edit4,        SpeedButton1,  Edit5,
                           SpeedButton2, Edit6,         SpeedButton3, Edit7,        BtnToevoegen1, BtnVerwijderen1,
                           BtnOpslaan1,  BtnAnnuleren1, BtnWijzigen1, SpeedButton6, DBGrid1};
    order << m_weekPanel->tabOrder();
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // A read-only name field opens its search from the keyboard, as a drop-down list opens.
    const QList<QKeyCombination> searchKeys{QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down),
                                            QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::Key_Enter)};
    const std::pair<QLineEdit *, QToolButton *> searches[] = {
        {Edit4, SpeedButton1}, {Edit5, SpeedButton2}, {Edit6, SpeedButton3}};
    for (const auto &[field, search] : searches)
        KeyAction::install(field, searchKeys, [search = search] {
            if (search->isEnabled())
                search->click();
        });
}

void TFormUrenregistratie::connectHandlers()
{
    using HandlerGuard::guarded;
    connect(DBGrid1, &DataGrid::currentRowChanged, this, guarded([this] { DataSource1DataChange(); }));
    connect(DBGrid1, &DataGrid::titleClicked, this,
            [this](int column) { HandlerGuard::run([this, column] { DBGrid1TitleClick(column); }); });
    for (QComboBox *box : {CB1, CB2})
        connect(box, &QComboBox::currentTextChanged, this, guarded([this, box] { Edit1Change(box); }));
    for (QLineEdit *edit : {Edit4, Edit5, Edit6, Edit7})
        connect(edit, &QLineEdit::textChanged, this, guarded([this, edit] { Edit1Change(edit); }));
    connect(DT1, &QComboBox::activated, this, guarded([this] { DT1Change(DT1); }));
    connect(BtnToevoegen1, &QPushButton::clicked, this, guarded([this] { BtnToevoegen1Click(); }));
    connect(BtnWijzigen1, &QPushButton::clicked, this, guarded([this] { BtnWijzigen1Click(); }));
    connect(BtnAnnuleren1, &QPushButton::clicked, this, guarded([this] { BtnAnnuleren1Click(); }));
    connect(BtnOpslaan1, &QPushButton::clicked, this, guarded([this] { BtnOpslaan1Click(); }));
    connect(BtnVerwijderen1, &QPushButton::clicked, this, guarded([this] { BtnVerwijderen1Click(); }));
    for (QToolButton *search : {SpeedButton1, SpeedButton2, SpeedButton3})
        connect(search, &QToolButton::clicked, this, guarded([this, search] { SpeedButton1Click(search); }));
    connect(SpeedButton6, &QToolButton::clicked, this, guarded([this] { SpeedButton6Click(); }));
    connect(m_weekPanel, &WeekPanel::previousWeek, this, guarded([this] { SpeedButton4Click(); }));
    connect(m_weekPanel, &WeekPanel::nextWeek, this, guarded([this] { SpeedButton5Click(); }));
    connect(m_weekPanel, &WeekPanel::dayClicked, this,
            [this](int day) { HandlerGuard::run([this, day] { Label8Click(day); }); });
    connect(m_refresh, &DelayedRefresh::due, this, guarded([this] { Timer1Timer(); }));
}

void TFormUrenregistratie::FormCreate()
{
    StatusScope status(shell(), QStringLiteral("gegevens laden..."));
    LockEntry();
    m_defaultCustomer = m_defaultProject = m_defaultActivity = NamedKey();
    m_shownUser = shell().currentUser().key;
    SpeedButton6->setVisible(shell().currentUser().isMainUser);
    FillDayChoices();

    ShowWeekHeader();

    const QStringList times = timeChoices();
    CB1->addItems(times);
    CB2->addItems(times);
    CB1->setCurrentIndex(-1);
    CB2->setCurrentIndex(-1);

    m_defaultCustomer = uniqueLink(HourStatements::linkedCustomers(m_shownUser), QStringLiteral("Klnt_seqnr"),
                                   QStringLiteral("Klnt_naam_org"));
    if (m_defaultCustomer.key != 0)
        m_defaultProject = uniqueLink(HourStatements::activeProjectsOfCustomer(m_defaultCustomer.key),
                                      QStringLiteral("Proj_seqnr"), QStringLiteral("Proj_naam"));
    // The last of these readings travels with the week's, in one request on a server.
    Statement activities(ZQueryTemp.connectionName());
    QList<Statement *> withWeek;
    if (m_defaultProject.key != 0) {
        shell().attachLog(activities);
        for (const QString &line : HourStatements::activitiesOfProject(m_defaultProject.key))
            activities.add(line);
        withWeek << &activities;
    }
    OpenWeekWithTotals(withWeek);
    if (m_defaultProject.key != 0)
        m_defaultActivity = uniqueRow(activities, QStringLiteral("Act_seqnr"), QStringLiteral("Act_omschrijving"));
    SetBrowseState();
    // The week's list has the keyboard first: the arrow keys walk the entries, Tab moves on to the fields.
    DBGrid1->setFocus();
}

TFormUrenregistratie::NamedKey TFormUrenregistratie::uniqueLink(const QStringList &lines, const QString &keyField,
                                                                const QString &nameField)
{
    runOnTemp(lines);
    const NamedKey found = uniqueRow(ZQueryTemp, keyField, nameField);
    ZQueryTemp.close();
    return found;
}

TFormUrenregistratie::NamedKey TFormUrenregistratie::uniqueRow(const Statement &read, const QString &keyField,
                                                               const QString &nameField)
{
    if (read.recordCount() != 1)
        return {};
    return {read.integer(keyField), read.text(nameField)};
}

void TFormUrenregistratie::runOnTemp(const QStringList &lines)
{
    ZQueryTemp.clear();
    for (const QString &line : lines)
        ZQueryTemp.add(line);
    ZQueryTemp.open();
}

// ----- the week list and the entry controls

void TFormUrenregistratie::OpenWeekList(const QList<Statement *> &before, const QList<Statement *> &after)
{
    if (m_sortKey.isEmpty())
        m_sortKey = SortableDateField;
    const QStringList lines =
        HourStatements::weekList(m_shownUser, m_week.fromSortable(), m_week.toSortable(), m_sortKey);
    DBGrid1->reload([this, &lines, &before, &after] {
        ZQuery1.clear();
        for (const QString &line : lines)
            ZQuery1.add(line);
        Statement::openTogether(QList<Statement *>(before) << &ZQuery1 << after);
    });
}

void TFormUrenregistratie::OpenWeekWithTotals(const QList<Statement *> &before)
{
    std::vector<Statement> days = dayTotalReadings();
    OpenWeekList(before, pointersTo(days));
    showDayTotals(days);
}

void TFormUrenregistratie::RequeryWeekList()
{
    DBGrid1->requeryOnKey(
        [this] {
            ZQuery1.close();
            ZQuery1.open();
        },
        KeyField, m_currentKey);
    SetBrowseState();
}

bool TFormUrenregistratie::hasCurrentRow() const
{
    return ZQuery1.isOpen() && !ZQuery1.isEmpty();
}

QString TFormUrenregistratie::chosenDay() const
{
    return WeekDays.value(DT1->currentIndex());
}

void TFormUrenregistratie::DataSource1DataChange()
{
    if (!hasCurrentRow()) {
        m_currentKey = 0;
        DT1->setCurrentIndex(-1);
        CB1->setEditText(QString());
        CB2->setEditText(QString());
        for (QLineEdit *edit : {Edit4, Edit5, Edit6, Edit7})
            edit->clear();
        return;
    }
    // A row reached while an entry is open (a click on a day name) is shown to be changed, without the search
    // opened for the entry left; in the list it only becomes the current row.
    if (m_state == EntryState::Browse) {
        SetBrowseState();
    } else {
        closeSearch();
        enterState(EntryState::Changing);
    }

    m_currentKey = ZQuery1.integer(KeyField);
    m_customerKey = ZQuery1.integer(QStringLiteral("Uren_fk_klant"));
    m_projectKey = ZQuery1.integer(QStringLiteral("Uren_fk_project"));
    m_activityKey = ZQuery1.integer(QStringLiteral("Uren_fk_activiteit"));
    const int day = WeekDays.indexOf(normalisedDay(ZQuery1.text(DateField)));
    if (day >= 0)
        DT1->setCurrentIndex(day);
    CB1->setEditText(ZQuery1.text(QStringLiteral("Uren_tijd_van")));
    CB2->setEditText(ZQuery1.text(QStringLiteral("Uren_tijd_tot")));
    Edit4->setText(ZQuery1.text(QStringLiteral("Klnt_naam_org")));
    Edit5->setText(ZQuery1.text(QStringLiteral("Proj_naam")));
    Edit6->setText(ZQuery1.text(QStringLiteral("Act_omschrijving")));
    Edit7->setText(ZQuery1.text(QStringLiteral("Uren_opmerkingen")));
}

void TFormUrenregistratie::Edit1Change(QObject *changed)
{
    if (!DT1->isEnabled())
        return;
    const bool row = hasCurrentRow();
    const auto text = [this, row](const char *field) {
        return row ? ZQuery1.text(QString::fromLatin1(field)) : QString();
    };
    const auto key = [this, row](const char *field) { return row ? ZQuery1.integer(QString::fromLatin1(field)) : 0; };
    bool differs = false;
    if (changed == DT1)
        differs = chosenDay() != text("Uren_datum");
    else if (changed == CB1)
        differs = CB1->currentText() != text("Uren_tijd_van");
    else if (changed == CB2)
        differs = CB2->currentText() != text("Uren_tijd_tot");
    else if (changed == Edit4)
        differs = m_customerKey != key("Uren_fk_klant");
    else if (changed == Edit5)
        differs = m_projectKey != key("Uren_fk_project");
    else if (changed == Edit6)
        differs = m_activityKey != key("Uren_fk_activiteit");
    else if (changed == Edit7)
        differs = Edit7->text() != text("Uren_opmerkingen");
    if (differs && m_state != EntryState::Browse)
        enterState(EntryState::Modified);
}

void TFormUrenregistratie::DT1Change(QObject *changed)
{
    if (DT1->currentIndex() >= 0 && m_currentKey == 0) {
        runOnTemp(HourStatements::entriesOfDayByEnd(m_shownUser, chosenDay()));
        if (const auto latest = endTimeOfDay(ZQueryTemp, EndOfDay::Latest))
            CB1->setEditText(latest->text);
        ZQueryTemp.close();
    }
    Edit1Change(changed);
}

void TFormUrenregistratie::FillDayChoices()
{
    DT1->clear();
    WeekDays = m_week.dayTexts();
    for (int d = 0; d < 7; ++d)
        DT1->addItem(shell().Translate(ShownWeek::dayName(m_week.day(d))) + QLatin1Char(' ') + WeekDays[d]);
    DT1->setCurrentIndex(-1);
}

void TFormUrenregistratie::SelectLatestDay()
{
    runOnTemp(HourStatements::datesOfPeriod(m_shownUser, m_week.fromSortable(), m_week.toSortable()));
    QString latest;
    if (!ZQueryTemp.isEmpty()) {
        ZQueryTemp.last();
        latest = ZQueryTemp.text(DateField);
    }
    ZQueryTemp.close();
    const int day = WeekDays.indexOf(latest);
    DT1->setCurrentIndex(day >= 0 ? day : 0);
}

// ----- states

void TFormUrenregistratie::SetBrowseState()
{
    enterState(EntryState::Browse);
}

void TFormUrenregistratie::enterState(EntryState::State state)
{
    // Only while the same entry is being made may an unsure insert of it have been done.
    if (state != EntryState::Modified)
        m_insertUnsure.reset();
    // Between the list and an entry: a search opened for the one has no business with the other.
    if ((m_state == EntryState::Browse) != (state == EntryState::Browse))
        closeSearch();
    m_state = state;
    applyControls(EntryState::controls(state, hasCurrentRow()));
}

void TFormUrenregistratie::closeSearch()
{
    if (ChildWindow *search = m_search.data())
        search->closeWindow();
}

bool TFormUrenregistratie::mayLeave()
{
    return leaveEntry(
        BtnOpslaan1->isEnabled(),
        [this] {
            HandlerGuard::run([this] { BtnOpslaan1Click(); });
            return m_state == EntryState::Browse;
        },
        [this] { HandlerGuard::run([this] { BtnAnnuleren1Click(); }); });
}

void TFormUrenregistratie::closeEvent(QCloseEvent *event)
{
    ChildWindow::closeEvent(event);
    if (event->isAccepted())
        closeSearch();
}

void TFormUrenregistratie::applyControls(const EntryState::Controls &c)
{
    BtnToevoegen1->setEnabled(c.add);
    BtnVerwijderen1->setEnabled(c.remove);
    BtnOpslaan1->setEnabled(c.save);
    BtnAnnuleren1->setEnabled(c.cancel);
    BtnWijzigen1->setEnabled(c.change);
    for (QToolButton *search : {SpeedButton1, SpeedButton2, SpeedButton3})
        search->setEnabled(c.search);
    m_weekPanel->setNavigationEnabled(c.navigate);
    SpeedButton6->setEnabled(c.navigate);
    // Both start or make new entries, which an open entry would leave behind.
    ActionDupliceren->setEnabled(c.navigate && hasCurrentRow());
    ActionKopieerVorigeWeek->setEnabled(c.navigate);
    m_weekPanel->setDayLinks(c.dayLinks);
    DBGrid1->setLocked(!c.gridUsable);
    if (c.entryUsable)
        UnlockEntry();
    else
        LockEntry();
}

void TFormUrenregistratie::LockEntry()
{
    for (QWidget *control : std::initializer_list<QWidget *>{DT1, CB1, CB2, Edit4, Edit5, Edit6, Edit7})
        ApplicationLook::setEntryLocked(control, true);
    paintDayChoice();
}

void TFormUrenregistratie::UnlockEntry()
{
    for (QWidget *control : std::initializer_list<QWidget *>{DT1, CB1, CB2, Edit4, Edit5, Edit6})
        ApplicationLook::setEntryLocked(control, false, true);
    ApplicationLook::setEntryLocked(Edit7, false);
    paintDayChoice();
}

void TFormUrenregistratie::paintDayChoice()
{
    // A drop-down list without typing paints its face as a button, not in the entry colour: it gets that
    // colour as its background while it can be used.
    const QString sheet =
        DT1->isEnabled()
            ? QStringLiteral("QComboBox { background-color: %1; }").arg(ApplicationLook::LightYellow.name())
            : QString();
    if (DT1->styleSheet() != sheet)
        DT1->setStyleSheet(sheet);
}

// ----- buttons

void TFormUrenregistratie::BtnToevoegen1Click()
{
    enterState(EntryState::Adding);
    m_currentKey = 0;
    SelectLatestDay();
    if (DT1->currentIndex() >= 0)
        DT1Change(this);
    CB2->setEditText(QString());
    for (QLineEdit *edit : {Edit4, Edit5, Edit6, Edit7})
        edit->clear();
    showChoices(m_defaultCustomer, m_defaultProject, m_defaultActivity);
    DT1->setFocus();
}

void TFormUrenregistratie::showChoices(const NamedKey &customer, const NamedKey &project, const NamedKey &activity)
{
    m_customerKey = customer.key;
    Edit4->setText(customer.name);
    m_projectKey = project.key;
    Edit5->setText(project.name);
    m_activityKey = activity.key;
    Edit6->setText(activity.name);
}

void TFormUrenregistratie::DuplicateEntry()
{
    if (m_state != EntryState::Browse || !hasCurrentRow())
        return;
    // A new entry as Toevoegen starts it (the shown day, the start after the day's last end), with the choices
    // and the remark of the current one.
    const NamedKey customer{m_customerKey, Edit4->text()};
    const NamedKey project{m_projectKey, Edit5->text()};
    const NamedKey activity{m_activityKey, Edit6->text()};
    const QString remark = Edit7->text();
    BtnToevoegen1Click();
    showChoices(customer, project, activity);
    Edit7->setText(remark);
}

void TFormUrenregistratie::CopyPreviousWeek()
{
    if (m_state != EntryState::Browse)
        return;
    const WeekCopy::Result copied = WeekCopy::run(ZQueryTemp, m_shownUser, m_week);
    if (copied.copied > 0) {
        OpenWeekList();
        SetBrowseState();
        m_refresh->request(DelayedRefresh::TotalsOnly);
    }
    if (copied.previous == 0)
        shell().ShowDialog(QStringLiteral("De vorige week heeft geen uren om te kopi\u00EBren."), Shell::Information);
    else
        shell().ShowDialog(QStringLiteral("Van de vorige week zijn %1 registraties gekopieerd en %2 overgeslagen: %3 "
                                          "omdat die dag al uren heeft, %4 omdat de klant, het project of de "
                                          "activiteit niet meer gekoppeld is."),
                           Shell::Information,
                           {QString::number(copied.copied), QString::number(copied.skipped()),
                            QString::number(copied.onTakenDays), QString::number(copied.unlinked)});
}

void TFormUrenregistratie::BtnWijzigen1Click()
{
    enterState(EntryState::Changing);
    DT1->setFocus();
}

void TFormUrenregistratie::BtnAnnuleren1Click()
{
    SetBrowseState();
    DataSource1DataChange();
}

void TFormUrenregistratie::BtnOpslaan1Click()
{
    const HourEntryCheck::Result checked =
        HourEntryCheck::check({DT1->currentIndex() >= 0, CB1->currentText(), CB2->currentText(), Edit4->text(),
                               Edit5->text(), Edit6->text()});
    if (!checked.ok()) {
        shell().ShowDialog(HourEntryCheck::message(checked.problem), Shell::Error, {checked.unreadableText});
        return;
    }

    // Every accepted time is stored in the form of the time choices, so the day totals and both reports read
    // it alike.
    const HourEntry entry{m_shownUser,
                          chosenDay(),
                          DateTexts::TimeToText(*EntryTimes::read(CB1->currentText())),
                          DateTexts::TimeToText(*EntryTimes::read(CB2->currentText())),
                          m_customerKey,
                          m_projectKey,
                          m_activityKey,
                          Edit7->text()};
    if (m_currentKey == 0) {
        insertOnce(entry);
    } else if (!runIfUnchanged(HourStatements::updateEntry(entry, m_currentKey),
                               UnchangedRow::read(ZQuery1, EntryColumns))) {
        showChangedMeanwhile(m_currentKey);
        return;
    }
    RequeryWeekList();
    m_refresh->request(DelayedRefresh::TotalsOnly);
}

void TFormUrenregistratie::insertOnce(const HourEntry &entry)
{
    if (m_insertUnsure) {
        runOnTemp(HourStatements::storedCopy(entry, *m_insertUnsure));
        const int stored = ZQueryTemp.isEmpty() ? 0 : ZQueryTemp.integer(KeyField);
        ZQueryTemp.close();
        if (stored != 0) {
            m_currentKey = stored;
            m_insertUnsure.reset();
            return;
        }
    }
    QList<int> known;
    for (int row = 0; row < ZQuery1.recordCount(); ++row)
        known << ZQuery1.value(row, ZQuery1.columnIndex(KeyField)).toInt();
    ZQueryTemp.clear();
    for (const QString &line : HourStatements::insertEntry(entry))
        ZQueryTemp.add(line);
    try {
        ZQueryTemp.exec();
    } catch (const StatementError &error) {
        if (error.code() != DatabaseFault::ConnectionLost || m_insertUnsure)
            throw;
        // The insert may have been done before the line went down: it is looked for first, on the connection
        // opened again, and stored only when it is not there. With the server away that waits for the next save.
        m_insertUnsure = known;
        insertOnce(entry);
        return;
    }
    m_insertUnsure.reset();
    m_currentKey = int(ZQueryTemp.insertedKey());
    ZQueryTemp.close();
}

bool TFormUrenregistratie::runIfUnchanged(const QStringList &lines, const UnchangedRow &read)
{
    ZQueryTemp.clear();
    for (const QString &line : lines)
        ZQueryTemp.add(line);
    return read.runOn(ZQueryTemp);
}

void TFormUrenregistratie::showChangedMeanwhile(int key)
{
    m_currentKey = key;
    RequeryWeekList();
    m_refresh->request(DelayedRefresh::TotalsOnly);
    shell().ShowDialog(UnchangedRow::ChangedMeanwhileMessage, Shell::Error);
}

void TFormUrenregistratie::BtnVerwijderen1Click()
{
    if (!hasCurrentRow())
        return;
    // The entry to delete is the one shown when the question is asked, and no refresh changes the list while
    // the question is open.
    const int key = ZQuery1.integer(KeyField);
    const UnchangedRow read = UnchangedRow::read(ZQuery1, EntryColumns);
    {
        RefreshHeld held(*m_refresh);
        if (!shell().ShowDialog(QStringLiteral("Zeker weten?"), Shell::Question))
            return;
    }
    bool changedMeanwhile = false;
    {
        GridUpdatesSuspended held(DBGrid1);
        const int row = ZQuery1.recNo();
        if (row + 1 < ZQuery1.recordCount()) {
            ZQuery1.next();
            m_currentKey = ZQuery1.integer(KeyField);
        } else if (row > 0) {
            ZQuery1.prior();
            m_currentKey = ZQuery1.integer(KeyField);
        } else {
            m_currentKey = key;
        }
        ZQuery1.moveTo(row);
        m_customerKey = m_projectKey = m_activityKey = 0;
        try {
            changedMeanwhile = !runIfUnchanged(HourStatements::deleteEntry(key), read);
            if (!changedMeanwhile) {
                RequeryWeekList();
                DataSource1DataChange();
            }
        } catch (const StatementError &) {
            ZQueryTemp.close();
            shell().ShowDialog(QStringLiteral("Gerelateerde records maken verwijderen onmogelijk!"), Shell::Error);
        }
    }
    if (changedMeanwhile)
        showChangedMeanwhile(key);
    else
        m_refresh->request(DelayedRefresh::TotalsOnly);
}

void TFormUrenregistratie::SpeedButton1Click(QToolButton *button)
{
    if (button == SpeedButton2 && m_customerKey == 0) {
        shell().ShowDialog(QStringLiteral("Selecteer eerst de klant."), Shell::Error);
        return;
    }
    if (button == SpeedButton3 && m_projectKey == 0) {
        shell().ShowDialog(QStringLiteral("Selecteer eerst het project."), Shell::Error);
        return;
    }
    const SearchKind::Kind kind = button == SpeedButton1   ? SearchKind::Customers
                                  : button == SpeedButton2 ? SearchKind::Projects
                                                           : SearchKind::Activities;
    m_search = TFormZoeken::open(shell(), this, kind);
}

void TFormUrenregistratie::SpeedButton6Click()
{
    m_search = TFormZoeken::open(shell(), this, SearchKind::Users);
}

void TFormUrenregistratie::DBGrid1TitleClick(int column)
{
    if (!ZQuery1.isOpen() || column < 0 || column >= DBGrid1->statementModel()->columns().size())
        return;
    for (int c = 0; c < DBGrid1->statementModel()->columns().size(); ++c)
        DBGrid1->setTitleStyle(c, DataGrid::TitleStyle::Normal);
    // The date column sorts on the sortable form of the day, so its order is the calendar's.
    QString sortKey = m_sortKey;
    if (sortKey.startsWith(SortableDateField))
        sortKey = DateField + sortKey.mid(SortableDateField.size());
    const QString field = DBGrid1->statementModel()->columns()[column].field;
    const TitleSort::Result sorted = TitleSort::afterClick(sortKey, field);
    DBGrid1->setTitleStyle(column, sorted.descending ? DataGrid::TitleStyle::BoldItalic : DataGrid::TitleStyle::Bold);
    m_sortKey = field == DateField ? SortableDateField + (sorted.descending ? Descending : QString()) : sorted.sortKey;
    OpenWeekList();
}

// ----- the pick dialog writes here

void TFormUrenregistratie::pickCustomer(int key, const QString &name)
{
    if (m_state == EntryState::Browse)
        return;
    Edit4->setText(name);
    m_customerKey = key;
    Edit5->clear();
    m_projectKey = 0;
    Edit6->clear();
    m_activityKey = 0;
    Edit1Change(Edit4);
    focusAfterPick(Edit5);
}

void TFormUrenregistratie::pickProject(int key, const QString &name)
{
    if (m_state == EntryState::Browse)
        return;
    Edit5->setText(name);
    m_projectKey = key;
    Edit6->clear();
    m_activityKey = 0;
    Edit1Change(Edit5);
    focusAfterPick(Edit6);
}

void TFormUrenregistratie::pickActivity(int key, const QString &name)
{
    if (m_state == EntryState::Browse)
        return;
    Edit6->setText(name);
    m_activityKey = key;
    Edit1Change(Edit6);
    focusAfterPick(Edit7);
}

void TFormUrenregistratie::focusAfterPick(QWidget *next)
{
    // Before the search window closes: this window is then the one shown on top, with the focus moved on.
    next->setFocus(Qt::TabFocusReason);
}

void TFormUrenregistratie::pickUser(int key, const QString &name)
{
    // Another user's list replaces the window's; an entry being made would be lost with it.
    if (m_state != EntryState::Browse)
        return;
    m_shownUser = key;
    FillDayChoices();
    m_refresh->request(DelayedRefresh::Full);
    setWindowTitle(shell().Translate(QStringLiteral("Rozuvadovazivad")) + QStringLiteral(" - ") + name);
}

// ----- the week overview

void TFormUrenregistratie::SpeedButton4Click()
{
    m_refresh->stop();
    m_week = m_week.moved(-1);
    FillDayChoices();
    m_refresh->request(DelayedRefresh::Full);
}

void TFormUrenregistratie::SpeedButton5Click()
{
    m_refresh->stop();
    m_week = m_week.moved(1);
    FillDayChoices();
    m_refresh->request(DelayedRefresh::Full);
}

void TFormUrenregistratie::Timer1Timer()
{
    StatusScope status(shell(), QStringLiteral("gegevens laden..."));
    // The list, the header, the bars and the totals change together, in this one handler, and the window paints
    // them once afterwards: nothing in it paints at once (the bars are kept from doing so), so no half-refreshed
    // week is shown. Holding the whole window's painting instead would paint it twice: Qt paints each control
    // that was held on its own as well as the window.
    ShowWeekHeader();
    if (m_refresh->kind() == DelayedRefresh::Full) {
        OpenWeekWithTotals();
        SetBrowseState();
    } else {
        ComputeDayTotals();
    }
}

void TFormUrenregistratie::ShowWeekHeader()
{
    m_weekPanel->showWeekHeader(m_week);
}

std::vector<Statement> TFormUrenregistratie::dayTotalReadings()
{
    std::vector<Statement> days;
    days.reserve(7);
    for (int d = 0; d < 7; ++d) {
        Statement &day = days.emplace_back(ZQueryTemp.connectionName());
        shell().attachLog(day);
        for (const QString &line :
             HourStatements::countedEntriesOfDay(m_shownUser, DateTexts::DateToText(m_week.day(d))))
            day.add(line);
    }
    return days;
}

void TFormUrenregistratie::ComputeDayTotals()
{
    std::vector<Statement> days = dayTotalReadings();
    Statement::openTogether(pointersTo(days));
    showDayTotals(days);
}

void TFormUrenregistratie::showDayTotals(std::vector<Statement> &days)
{
    const QString overlapNote = shell().Translate(QStringLiteral("overlap dubbel geteld"));
    const QString overlapTip = shell().Translate(
        QStringLiteral("Deze dag telt overlappende tijd dubbel: zie de gekleurde regels in de lijst."));
    qint64 weekMinutes = 0;
    for (int d = 0; d < 7; ++d) {
        const QString day = DateTexts::DateToText(m_week.day(d));
        // The day's counted entries are summed here rather than by the database, so that every stored form of a
        // time counts as it does in the reports; an entry whose times cannot be read counts nothing.
        Statement &read = days[size_t(d)];
        qint64 minutes = 0;
        QList<EntryOverlaps::Entry> counted;
        for (read.first(); !read.eof(); read.next()) {
            const QString from = read.text(QStringLiteral("Uren_tijd_van"));
            const QString to = read.text(QStringLiteral("Uren_tijd_tot"));
            minutes += EntryTimes::countedMinutes(from, to).value_or(0);
            counted << EntryOverlaps::Entry{read.recNo(), day, from, to};
        }
        const bool overlapping = !EntryOverlaps::find(counted).isEmpty();
        m_weekPanel->showDayTotal(d, DayTotal::fromSeconds(minutes * 60), overlapping ? overlapNote : QString(),
                                  overlapping ? overlapTip : QString());
        weekMinutes += minutes;
    }
    m_weekPanel->showWeekTotal(DayTotal::fromSeconds(weekMinutes * 60, DayTotal::FullWeekMinutes),
                               shell().Translate(QStringLiteral("Weektotaal, tegen 40 uur")));
}

void TFormUrenregistratie::findOverlaps()
{
    m_overlaps.clear();
    if (!ZQuery1.isOpen())
        return;
    const int date = ZQuery1.columnIndex(DateField);
    const int from = ZQuery1.columnIndex(QStringLiteral("Uren_tijd_van"));
    const int to = ZQuery1.columnIndex(QStringLiteral("Uren_tijd_tot"));
    QList<EntryOverlaps::Entry> entries;
    for (int row = 0; row < ZQuery1.recordCount(); ++row)
        entries << EntryOverlaps::Entry{row, ZQuery1.value(row, date).toString(), ZQuery1.value(row, from).toString(),
                                        ZQuery1.value(row, to).toString()};
    m_overlaps = EntryOverlaps::find(entries);
}

StatementModel::RowNote TFormUrenregistratie::overlapNote(int row) const
{
    const QList<int> others = m_overlaps.value(row);
    if (others.isEmpty())
        return {};
    const auto field = [this](int r, const char *name) {
        return ZQuery1.value(r, ZQuery1.columnIndex(QString::fromLatin1(name))).toString();
    };
    QStringList tip{shell().Translate(QStringLiteral("Overlapt met:"))};
    for (int other : others)
        tip << field(other, "Uren_tijd_van") + QStringLiteral("\u2013") + field(other, "Uren_tijd_tot") +
                   QStringLiteral("  ") + field(other, "Klnt_naam_org") + QStringLiteral(" / ") +
                   field(other, "Proj_naam") + QStringLiteral(" / ") + field(other, "Act_omschrijving");
    return {OverlapBackground, tip.join(QLatin1Char('\n'))};
}

void TFormUrenregistratie::Label8Click(int day)
{
    runOnTemp(HourStatements::entriesOfDayByEnd(m_shownUser, m_weekPanel->dateText(day)));
    const auto first = endTimeOfDay(ZQueryTemp, EndOfDay::Earliest);
    const bool found = first.has_value();
    const int key = found ? first->key : 0;
    ZQueryTemp.close();
    if (!found) {
        shell().ShowDialog(QStringLiteral("Er zijn geen gegevens aanwezig van deze periode."), Shell::Error);
        return;
    }
    GridUpdatesSuspended held(DBGrid1);
    ZQuery1.first();
    while (!ZQuery1.eof() && ZQuery1.integer(KeyField) != key)
        ZQuery1.next();
    if (ZQuery1.eof())
        ZQuery1.last();
}
