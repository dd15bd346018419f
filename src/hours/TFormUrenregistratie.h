#pragma once

#include "ChildWindow.h"
#include "DelayedRefresh.h"
#include "EntryEditor.h"
#include "EntryState.h"
#include "PickTarget.h"
#include "RunningTimer.h"
#include "ShownWeek.h"
#include "Statement.h"
#include "StatementModel.h"
#include "UnchangedRow.h"
#include "WeekList.h"

#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class DataGrid;
class QAction;
class QPushButton;
class QToolButton;
class TimerButtons;
class WeekPanel;

// The hour registration window: one user's entries of one week in a grid, the current entry in the entry
// controls above it, adding, changing and deleting entries, and the week overview with the day totals.
class TFormUrenregistratie : public ChildWindow, public PickTarget
{
    Q_OBJECT

public:
    // What a delayed refresh does: recompute the header and day totals, or first reload the week list too.
    enum RefreshKind { TotalsOnly = DelayedRefresh::TotalsOnly, Full = DelayedRefresh::Full };
    // The columns of an entry as the window writes them.
    static const QStringList EntryColumns;

    explicit TFormUrenregistratie(Shell &shell);

    // An entry not yet saved is saved, thrown away or kept, as the person answers.
    bool mayLeave() override;

    EntryState::State state() const { return m_state; }
    int currentKey() const { return m_currentKey; }
    QDate weekStart() const { return m_week.monday(); }
    int refreshKind() const { return m_refresh->kind(); }
    const Statement &weekList() const { return m_list->entries(); }

    // PickTarget
    int ShownUser() const override { return m_shownUser; }
    int CustomerKey() const override;
    int ProjectKey() const override;
    int ActivityKey() const;
    void pickCustomer(int key, const QString &name) override;
    void pickProject(int key, const QString &name) override;
    void pickActivity(int key, const QString &name) override;
    void pickUser(int key, const QString &name) override;
    // Shows the week that starts on `monday`, as the week buttons do. An entry being made is left first as when
    // the window is left (a changed one is asked about); false when the person stays with it.
    bool showWeek(const QDate &monday);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    using NamedKey = EntryEditor::NamedKey;

    void createControls();
    void connectHandlers();
    void FormCreate();

    // Entry side
    void DataSource1DataChange();
    void Edit1Change(EntryEditor::Field changed);
    // The day box changed: a new entry starts after the day's last end; `chosen` by a person, it may be a change.
    void DT1Change(bool chosen);
    void BtnToevoegen1Click();
    void BtnWijzigen1Click();
    // Starts a new entry with the current entry's customer, project, activity and remark.
    void DuplicateEntry();
    // Copies the previous week's entries onto the shown week and says what it copied and skipped.
    void CopyPreviousWeek();
    void BtnAnnuleren1Click();
    void BtnOpslaan1Click();
    void BtnVerwijderen1Click();
    void SpeedButton1Click(EntryEditor::Search search);
    void SpeedButton6Click();
    void DBGrid1TitleClick(int column);

    // The running timer
    void BtnStartClick();
    void BtnStopClick();
    // Starts `timer`, after the person agreed to stop the one already running; false when nothing started.
    bool startTimer(const TimerRow &timer);
    // Stops `running`, says what was stored, and shows the list and totals as after a save.
    void stopTimer(const TimerRow &running);
    void showStoredTimer();
    void enableTimerButtons();

    // Week overview
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Timer1Timer();
    void Label8Click(int day);
    void ShowWeekHeader();
    // The seven readings of the shown user's counted entries of the shown week, a day each, with the log.
    std::vector<Statement> dayTotalReadings();
    // Reads the day totals alone, and shows them.
    void ComputeDayTotals();
    void showDayTotals(std::vector<Statement> &days);

    // Reads the week list; `before` and `after` are read with it (on a server in the same request), in that order.
    void OpenWeekList(const QList<Statement *> &before = {}, const QList<Statement *> &after = {});
    // Reads the week list and the day totals together, and shows both.
    void OpenWeekWithTotals(const QList<Statement *> &before = {});
    void RequeryWeekList();
    void FillDayChoices();
    void SelectLatestDay();
    void SetBrowseState();
    void enterState(EntryState::State state);
    // The search belongs to the entry it was opened for (or, for another user, to the list): it closes when the
    // window leaves that entry.
    void closeSearch();
    void applyControls(const EntryState::Controls &controls);
    bool hasCurrentRow() const;
    QString chosenDay() const;
    NamedKey uniqueLink(const QStringList &lines, const QString &keyField, const QString &nameField);
    static NamedKey uniqueRow(const Statement &read, const QString &keyField, const QString &nameField);
    void runOnTemp(const QStringList &lines);
    // Runs an update or delete of the entry read as `read`; false when it changed nothing because another
    // copy of the program changed or deleted the entry since.
    bool runIfUnchanged(const QStringList &lines, const UnchangedRow &read);
    // Stores the new entry `entry` once: after an insert whose answer was lost, only when it was not done.
    void insertOnce(const struct HourEntry &entry);
    // Says so and shows the stored state, on the entry `key` when it is still there.
    void showChangedMeanwhile(int key);

    std::unique_ptr<WeekList> m_list;
    Statement ZQueryTemp;

    EntryState::State m_state = EntryState::Browse;
    int m_currentKey = 0;
    // The entries of the list when an insert of the entry being made was sent and its answer was lost with the
    // connection: the insert may have been done. Empty when no such insert is pending.
    std::optional<QList<int>> m_insertUnsure;
    ShownWeek m_week;
    QStringList WeekDays;
    int m_shownUser = 0;
    NamedKey m_defaultCustomer;
    NamedKey m_defaultProject;
    NamedKey m_defaultActivity;

    QPushButton *BtnToevoegen1;
    QPushButton *BtnVerwijderen1;
    QPushButton *BtnOpslaan1;
    QPushButton *BtnAnnuleren1;
    QPushButton *BtnWijzigen1;
    QToolButton *SpeedButton6;
    TimerButtons *m_timerButtons;
    RunningTimer m_runningTimer{ZQueryTemp};
    EntryEditor *m_editor;
    DataGrid *DBGrid1;
    QAction *ActionDupliceren;
    QAction *ActionKopieerVorigeWeek;
    WeekPanel *m_weekPanel;
    DelayedRefresh *m_refresh;
    QPointer<ChildWindow> m_search;
};
