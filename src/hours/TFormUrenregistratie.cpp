#include "TFormUrenregistratie.h"

#include "ButtonKeys.h"
#include "Clock.h"
#include "DataGrid.h"
#include "DatabaseFault.h"
#include "DateTexts.h"
#include "DayTotal.h"
#include "EntryEditor.h"
#include "EntryOverlaps.h"
#include "EntryTimes.h"
#include "HandlerGuard.h"
#include "HourEntryCheck.h"
#include "HourStatements.h"
#include "Named.h"
#include "PictureIcon.h"
#include "SqlDialect.h"
#include "StatementError.h"
#include "StatusScope.h"
#include "TFormZoeken.h"
#include "TimerButtons.h"
#include "TimerStatements.h"
#include "WeekCopy.h"
#include "WeekList.h"
#include "WeekPanel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString &KeyField = WeekList::KeyField;
const QString &DateField = WeekList::DateField;

QList<Statement *> pointersTo(std::vector<Statement> &statements)
{
    QList<Statement *> pointers;
    for (Statement &statement : statements)
        pointers << &statement;
    return pointers;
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

} // namespace

const QStringList TFormUrenregistratie::EntryColumns{
    QStringLiteral("Uren_fk_gebruiker"),  QStringLiteral("Uren_datum"),       QStringLiteral("Uren_tijd_van"),
    QStringLiteral("Uren_tijd_tot"),      QStringLiteral("Uren_fk_klant"),    QStringLiteral("Uren_fk_project"),
    QStringLiteral("Uren_fk_activiteit"), QStringLiteral("Uren_opmerkingen"), QStringLiteral("Uren_datum_mysql")};

TFormUrenregistratie::TFormUrenregistratie(Shell &shell)
    : ChildWindow(shell, QStringLiteral("FormUrenregistratie"), QStringLiteral("Rozuvadovazivad"), QSize(966, 505)),
      ZQueryTemp(shell.connectionName()), m_week(DateTexts::CurrentWeekMonday().date())
{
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
    m_timerButtons = new TimerButtons(shell(), this);

    m_editor = new EntryEditor(this);

    m_weekPanel = new WeekPanel(this);
    auto *weekFrame = named(new QFrame(this), "Panel2");
    weekFrame->setFrameShape(QFrame::StyledPanel);
    auto *weekLayout = new QVBoxLayout(weekFrame);
    weekLayout->setContentsMargins(0, 0, 0, 0);
    weekLayout->addWidget(m_weekPanel);

    m_list = std::make_unique<WeekList>(shell(), this);
    DBGrid1 = m_list->grid();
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
    left->addWidget(m_editor, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(weekFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    // The button row above is full in every language: the timer has a row of its own under the list, which
    // leaves every other control where it was.
    layout->addWidget(m_timerButtons);

    // Tab follows the entry fields as a person fills them, each search button right after its field, then the
    // buttons, the user switch, the list, the timer's buttons under it and the week panel.
    QList<QWidget *> order = m_editor->tabOrder();
    order << BtnToevoegen1 << BtnVerwijderen1 << BtnOpslaan1 << BtnAnnuleren1 << BtnWijzigen1 << SpeedButton6 << DBGrid1
          << m_timerButtons->startButton() << m_timerButtons->stopButton();
    order << m_weekPanel->tabOrder();
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TFormUrenregistratie::connectHandlers()
{
    using HandlerGuard::guarded;
    connect(DBGrid1, &DataGrid::currentRowChanged, this, guarded([this] { DataSource1DataChange(); }));
    connect(DBGrid1, &DataGrid::titleClicked, this,
            [this](int column) { HandlerGuard::run([this, column] { DBGrid1TitleClick(column); }); });
    connect(m_editor, &EntryEditor::edited, this,
            [this](EntryEditor::Field field) { HandlerGuard::run([this, field] { Edit1Change(field); }); });
    connect(m_editor, &EntryEditor::dayChosen, this, guarded([this] { DT1Change(true); }));
    connect(BtnToevoegen1, &QPushButton::clicked, this, guarded([this] { BtnToevoegen1Click(); }));
    connect(BtnWijzigen1, &QPushButton::clicked, this, guarded([this] { BtnWijzigen1Click(); }));
    connect(BtnAnnuleren1, &QPushButton::clicked, this, guarded([this] { BtnAnnuleren1Click(); }));
    connect(BtnOpslaan1, &QPushButton::clicked, this, guarded([this] { BtnOpslaan1Click(); }));
    connect(BtnVerwijderen1, &QPushButton::clicked, this, guarded([this] { BtnVerwijderen1Click(); }));
    connect(m_editor, &EntryEditor::searchAsked, this,
            [this](EntryEditor::Search search) { HandlerGuard::run([this, search] { SpeedButton1Click(search); }); });
    connect(SpeedButton6, &QToolButton::clicked, this, guarded([this] { SpeedButton6Click(); }));
    connect(m_weekPanel, &WeekPanel::previousWeek, this, guarded([this] { SpeedButton4Click(); }));
    connect(m_weekPanel, &WeekPanel::nextWeek, this, guarded([this] { SpeedButton5Click(); }));
    connect(m_weekPanel, &WeekPanel::dayClicked, this,
            [this](int day) { HandlerGuard::run([this, day] { Label8Click(day); }); });
    connect(m_refresh, &DelayedRefresh::due, this, guarded([this] { Timer1Timer(); }));
    connect(m_timerButtons, &TimerButtons::startClicked, this, guarded([this] { BtnStartClick(); }));
    connect(m_timerButtons, &TimerButtons::stopClicked, this, guarded([this] { BtnStopClick(); }));
}

void TFormUrenregistratie::FormCreate()
{
    StatusScope status(shell(), QStringLiteral("gegevens laden..."));
    m_editor->setLocked(true);
    m_defaultCustomer = m_defaultProject = m_defaultActivity = NamedKey();
    m_shownUser = shell().currentUser().key;
    SpeedButton6->setVisible(shell().currentUser().isMainUser);
    FillDayChoices();

    ShowWeekHeader();

    // Whether the database knows running timers travels with the first reading, and the person's timer with the
    // week's: on a server the timer costs no request of its own.
    Statement timerTable(ZQueryTemp.connectionName());
    shell().attachLog(timerTable);
    for (const QString &line : TimerStatements::tableCheck(SqlDialect::onServer(ZQueryTemp.connectionName())))
        timerTable.add(line);
    ZQueryTemp.clear();
    for (const QString &line : HourStatements::linkedCustomers(m_shownUser))
        ZQueryTemp.add(line);
    Statement::openTogether({&ZQueryTemp, &timerTable});
    m_defaultCustomer = uniqueRow(ZQueryTemp, QStringLiteral("Klnt_seqnr"), QStringLiteral("Klnt_naam_org"));
    ZQueryTemp.close();
    m_timerButtons->setAvailable(RunningTimer::tableFound(timerTable));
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
    Statement timer(ZQueryTemp.connectionName());
    if (m_timerButtons->isAvailable()) {
        shell().attachLog(timer);
        for (const QString &line : TimerStatements::timerOf(shell().currentUser().key))
            timer.add(line);
        withWeek << &timer;
    }
    OpenWeekWithTotals(withWeek);
    m_timerButtons->showTimer(RunningTimer::timerOf(timer));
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
    m_list->open(m_shownUser, m_week, before, after);
}

void TFormUrenregistratie::OpenWeekWithTotals(const QList<Statement *> &before)
{
    std::vector<Statement> days = dayTotalReadings();
    OpenWeekList(before, pointersTo(days));
    showDayTotals(days);
}

void TFormUrenregistratie::RequeryWeekList()
{
    m_list->requery(m_currentKey);
    SetBrowseState();
}

bool TFormUrenregistratie::hasCurrentRow() const
{
    return m_list->hasCurrentRow();
}

QString TFormUrenregistratie::chosenDay() const
{
    return WeekDays.value(m_editor->dayIndex());
}

void TFormUrenregistratie::DataSource1DataChange()
{
    if (!hasCurrentRow()) {
        m_currentKey = 0;
        m_editor->clear();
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

    m_currentKey = m_list->entries().integer(KeyField);
    const int day = WeekDays.indexOf(normalisedDay(m_list->entries().text(DateField)));
    if (day >= 0)
        m_editor->setDayIndex(day);
    m_editor->setFrom(m_list->entries().text(QStringLiteral("Uren_tijd_van")));
    m_editor->setTo(m_list->entries().text(QStringLiteral("Uren_tijd_tot")));
    m_editor->setChoices({m_list->entries().integer(QStringLiteral("Uren_fk_klant")),
                          m_list->entries().text(QStringLiteral("Klnt_naam_org"))},
                         {m_list->entries().integer(QStringLiteral("Uren_fk_project")),
                          m_list->entries().text(QStringLiteral("Proj_naam"))},
                         {m_list->entries().integer(QStringLiteral("Uren_fk_activiteit")),
                          m_list->entries().text(QStringLiteral("Act_omschrijving"))});
    m_editor->setRemark(m_list->entries().text(QStringLiteral("Uren_opmerkingen")));
}

void TFormUrenregistratie::Edit1Change(EntryEditor::Field changed)
{
    if (m_editor->isLocked())
        return;
    const bool row = hasCurrentRow();
    const auto text = [this, row](const char *field) {
        return row ? m_list->entries().text(QString::fromLatin1(field)) : QString();
    };
    const auto key = [this, row](const char *field) {
        return row ? m_list->entries().integer(QString::fromLatin1(field)) : 0;
    };
    using Field = EntryEditor::Field;
    bool differs = false;
    switch (changed) {
    case Field::Day:
        differs = chosenDay() != text("Uren_datum");
        break;
    case Field::From:
        differs = m_editor->from() != text("Uren_tijd_van");
        break;
    case Field::To:
        differs = m_editor->to() != text("Uren_tijd_tot");
        break;
    case Field::Customer:
        differs = m_editor->customer().key != key("Uren_fk_klant");
        break;
    case Field::Project:
        differs = m_editor->project().key != key("Uren_fk_project");
        break;
    case Field::Activity:
        differs = m_editor->activity().key != key("Uren_fk_activiteit");
        break;
    case Field::Remark:
        differs = m_editor->remark() != text("Uren_opmerkingen");
        break;
    }
    if (differs && m_state != EntryState::Browse)
        enterState(EntryState::Modified);
}

void TFormUrenregistratie::DT1Change(bool chosen)
{
    if (m_editor->dayIndex() >= 0 && m_currentKey == 0) {
        runOnTemp(HourStatements::entriesOfDayByEnd(m_shownUser, chosenDay()));
        if (const auto latest = endTimeOfDay(ZQueryTemp, EndOfDay::Latest))
            m_editor->setFrom(latest->text);
        ZQueryTemp.close();
    }
    if (chosen)
        Edit1Change(EntryEditor::Field::Day);
}

void TFormUrenregistratie::FillDayChoices()
{
    WeekDays = m_week.dayTexts();
    QStringList captions;
    for (int d = 0; d < 7; ++d)
        captions << shell().Translate(ShownWeek::dayName(m_week.day(d))) + QLatin1Char(' ') + WeekDays[d];
    m_editor->setDays(captions);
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
    m_editor->setDayIndex(day >= 0 ? day : 0);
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

int TFormUrenregistratie::CustomerKey() const
{
    return m_editor->customer().key;
}

int TFormUrenregistratie::ProjectKey() const
{
    return m_editor->project().key;
}

int TFormUrenregistratie::ActivityKey() const
{
    return m_editor->activity().key;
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
    // Leaving an entry, the list takes the focus before the control that has it is disabled: a disabled
    // control hands the focus on along the tab order, to each next control in turn as that is disabled too.
    const bool leavingEntry = c.gridUsable && !DBGrid1->isEnabled();
    DBGrid1->setLocked(!c.gridUsable);
    if (leavingEntry && isAncestorOf(QApplication::focusWidget()))
        DBGrid1->setFocus(Qt::OtherFocusReason);
    BtnToevoegen1->setEnabled(c.add);
    BtnVerwijderen1->setEnabled(c.remove);
    BtnOpslaan1->setEnabled(c.save);
    BtnAnnuleren1->setEnabled(c.cancel);
    BtnWijzigen1->setEnabled(c.change);
    m_editor->setSearchEnabled(c.search);
    m_weekPanel->setNavigationEnabled(c.navigate);
    SpeedButton6->setEnabled(c.navigate);
    // Both start or make new entries, which an open entry would leave behind.
    ActionDupliceren->setEnabled(c.navigate && hasCurrentRow());
    ActionKopieerVorigeWeek->setEnabled(c.navigate);
    m_weekPanel->setDayLinks(c.dayLinks);
    m_editor->setLocked(!c.entryUsable);
    enableTimerButtons();
}

void TFormUrenregistratie::enableTimerButtons()
{
    // A timer is the logged-in person's own: it starts from their own list, or from the new entry being made in it.
    const bool newEntry = m_state != EntryState::Browse && m_state != EntryState::Changing && m_currentKey == 0;
    m_timerButtons->setStartEnabled(m_shownUser == shell().currentUser().key &&
                                    (m_state == EntryState::Browse || newEntry));
    // Stopping shows the list as after a save, which an open entry would be lost to.
    m_timerButtons->setStopEnabled(m_timerButtons->timer().has_value() && m_state == EntryState::Browse);
}

// ----- buttons

void TFormUrenregistratie::BtnToevoegen1Click()
{
    enterState(EntryState::Adding);
    m_currentKey = 0;
    SelectLatestDay();
    if (m_editor->dayIndex() >= 0)
        DT1Change(false);
    m_editor->startNew(m_defaultCustomer, m_defaultProject, m_defaultActivity);
    m_editor->focusDay();
}

void TFormUrenregistratie::DuplicateEntry()
{
    if (m_state != EntryState::Browse || !hasCurrentRow())
        return;
    // A new entry as Toevoegen starts it (the shown day, the start after the day's last end), with the choices
    // and the remark of the current one.
    const NamedKey customer = m_editor->customer();
    const NamedKey project = m_editor->project();
    const NamedKey activity = m_editor->activity();
    const QString remark = m_editor->remark();
    BtnToevoegen1Click();
    m_editor->setChoices(customer, project, activity);
    m_editor->setRemark(remark);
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
    m_editor->focusDay();
}

void TFormUrenregistratie::BtnAnnuleren1Click()
{
    SetBrowseState();
    DataSource1DataChange();
}

void TFormUrenregistratie::BtnOpslaan1Click()
{
    const HourEntryCheck::Result checked =
        HourEntryCheck::check({m_editor->dayIndex() >= 0, m_editor->from(), m_editor->to(), m_editor->customer().name,
                               m_editor->project().name, m_editor->activity().name});
    if (!checked.ok()) {
        shell().ShowDialog(HourEntryCheck::message(checked.problem), Shell::Error, {checked.unreadableText});
        return;
    }

    // Every accepted time is stored in the form of the time choices, so the day totals and both reports read
    // it alike.
    const HourEntry entry{m_shownUser,
                          chosenDay(),
                          DateTexts::TimeToText(*EntryTimes::read(m_editor->from())),
                          DateTexts::TimeToText(*EntryTimes::read(m_editor->to())),
                          m_editor->customer().key,
                          m_editor->project().key,
                          m_editor->activity().key,
                          m_editor->remark()};
    if (m_currentKey == 0) {
        insertOnce(entry);
    } else if (!runIfUnchanged(HourStatements::updateEntry(entry, m_currentKey),
                               UnchangedRow::read(m_list->entries(), EntryColumns))) {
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
    for (int row = 0; row < m_list->entries().recordCount(); ++row)
        known << m_list->entries().value(row, m_list->entries().columnIndex(KeyField)).toInt();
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
    const int key = m_list->entries().integer(KeyField);
    const UnchangedRow read = UnchangedRow::read(m_list->entries(), EntryColumns);
    {
        RefreshHeld held(*m_refresh);
        if (!shell().ShowDialog(QStringLiteral("Zeker weten?"), Shell::Question))
            return;
    }
    bool changedMeanwhile = false;
    {
        GridUpdatesSuspended held(DBGrid1);
        const int row = m_list->entries().recNo();
        if (row + 1 < m_list->entries().recordCount()) {
            m_list->entries().next();
            m_currentKey = m_list->entries().integer(KeyField);
        } else if (row > 0) {
            m_list->entries().prior();
            m_currentKey = m_list->entries().integer(KeyField);
        } else {
            m_currentKey = key;
        }
        m_list->entries().moveTo(row);
        m_editor->forgetKeys();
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

void TFormUrenregistratie::SpeedButton1Click(EntryEditor::Search search)
{
    if (search == EntryEditor::Search::Projects && m_editor->customer().key == 0) {
        shell().ShowDialog(QStringLiteral("Selecteer eerst de klant."), Shell::Error);
        return;
    }
    if (search == EntryEditor::Search::Activities && m_editor->project().key == 0) {
        shell().ShowDialog(QStringLiteral("Selecteer eerst het project."), Shell::Error);
        return;
    }
    const SearchKind::Kind kind = search == EntryEditor::Search::Customers  ? SearchKind::Customers
                                  : search == EntryEditor::Search::Projects ? SearchKind::Projects
                                                                            : SearchKind::Activities;
    m_search = TFormZoeken::open(shell(), this, kind);
}

void TFormUrenregistratie::SpeedButton6Click()
{
    m_search = TFormZoeken::open(shell(), this, SearchKind::Users);
}

// ----- the running timer

void TFormUrenregistratie::BtnStartClick()
{
    RunningTimer::Choices choices{m_defaultCustomer, m_defaultProject, m_defaultActivity, QString()};
    const bool newEntry = m_state != EntryState::Browse;
    if (newEntry) {
        choices = {m_editor->customer(), m_editor->project(), m_editor->activity(), m_editor->remark()};
        if (choices.customer.name.isEmpty() || choices.project.name.isEmpty() || choices.activity.name.isEmpty()) {
            shell().ShowDialog(HourEntryCheck::message(HourEntryCheck::Problem::Incomplete), Shell::Error);
            return;
        }
    } else if (choices.customer.key == 0 || choices.project.key == 0 || choices.activity.key == 0) {
        // A new entry of today from now, whose choices the person makes before pressing Start again.
        const QDateTime now = Clock::now();
        BtnToevoegen1Click();
        if (const int today = WeekDays.indexOf(DateTexts::DateToText(now.date())); today >= 0)
            m_editor->setDayIndex(today);
        m_editor->setFrom(DateTexts::TimeToText(QTime(now.time().hour(), now.time().minute())));
        m_timerButtons->askForChoices();
        return;
    }
    if (!startTimer(RunningTimer::startingAt(shell().currentUser().key, Clock::now(), choices)))
        return;
    // The entry is made when the timer stops.
    if (newEntry)
        BtnAnnuleren1Click();
}

bool TFormUrenregistratie::startTimer(const TimerRow &timer)
{
    if (const std::optional<TimerRow> running = m_runningTimer.read(timer.user)) {
        bool stopFirst = false;
        {
            RefreshHeld held(*m_refresh);
            stopFirst =
                shell().ShowDialog(QStringLiteral("Er loopt al een timer sinds %1. Die stoppen en een nieuwe starten?"),
                                   Shell::Question, {RunningTimer::startText(*running, Clock::now().date())});
        }
        if (!stopFirst) {
            showStoredTimer();
            return false;
        }
        stopTimer(*running);
    }
    m_runningTimer.start(timer);
    m_timerButtons->showTimer(timer);
    enableTimerButtons();
    return true;
}

void TFormUrenregistratie::BtnStopClick()
{
    const std::optional<TimerRow> running = m_runningTimer.read(shell().currentUser().key);
    if (!running) {
        showStoredTimer();
        shell().ShowDialog(QStringLiteral("De timer is al gestopt, op een andere computer of in een ander venster."),
                           Shell::Information);
        return;
    }
    stopTimer(*running);
}

void TFormUrenregistratie::stopTimer(const TimerRow &running)
{
    const RunningTimer::Stopped stopped = m_runningTimer.stop(running, Clock::now());
    showStoredTimer();
    switch (stopped.outcome) {
    case RunningTimer::Outcome::AlreadyStopped:
        shell().ShowDialog(QStringLiteral("De timer is al gestopt, op een andere computer of in een ander venster."),
                           Shell::Information);
        return;
    case RunningTimer::Outcome::TooShort:
        shell().ShowDialog(QStringLiteral("De timer liep korter dan een minuut; er is niets opgeslagen."),
                           Shell::Information);
        return;
    case RunningTimer::Outcome::EndedAtMidnight:
    case RunningTimer::Outcome::Stored:
        break;
    }
    if (m_shownUser == running.user)
        m_currentKey = stopped.key;
    RequeryWeekList();
    m_refresh->request(DelayedRefresh::TotalsOnly);
    if (stopped.outcome == RunningTimer::Outcome::EndedAtMidnight)
        shell().ShowDialog(QStringLiteral("De timer liep na middernacht door; de registratie eindigt om 23:59 op %1."),
                           Shell::Information, {running.date});
}

void TFormUrenregistratie::showStoredTimer()
{
    m_timerButtons->showTimer(m_runningTimer.read(shell().currentUser().key));
    enableTimerButtons();
}

void TFormUrenregistratie::DBGrid1TitleClick(int column)
{
    if (m_list->sortOn(column))
        OpenWeekList();
}

// ----- the pick dialog writes here

void TFormUrenregistratie::pickCustomer(int key, const QString &name)
{
    // Before the search window closes: this window is then the one shown on top, with the focus moved on.
    if (m_state != EntryState::Browse)
        m_editor->pickCustomer({key, name});
}

void TFormUrenregistratie::pickProject(int key, const QString &name)
{
    if (m_state != EntryState::Browse)
        m_editor->pickProject({key, name});
}

void TFormUrenregistratie::pickActivity(int key, const QString &name)
{
    if (m_state != EntryState::Browse)
        m_editor->pickActivity({key, name});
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

bool TFormUrenregistratie::showWeek(const QDate &monday)
{
    if (!mayLeave())
        return false;
    // An entry opened but not changed is left as "Annuleren" leaves it.
    if (m_state != EntryState::Browse)
        BtnAnnuleren1Click();
    m_refresh->stop();
    m_week = ShownWeek(monday);
    FillDayChoices();
    m_refresh->request(DelayedRefresh::Full);
    return true;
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
    m_list->moveTo(key);
}
