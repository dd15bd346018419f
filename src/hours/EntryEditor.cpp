/*
 * Builds the hours window's entry panel: a day, two times, three names with search buttons, and a
 * remark. The panel's owner fills it through setters, reads it through getters, and hears of
 * changes through signals. Customer, project and activity are read-only names, each with a key
 * stored beside it. The names change through setChoices and the pick methods, and a pick empties
 * the names that depend on it. A search button, or F4, Alt+Down or Enter in its name field, emits
 * searchAsked, and the owner answers with a pick call.
 */
#include "EntryEditor.h"

#include "ApplicationLook.h"
#include "DateTexts.h"
#include "KeyAction.h"
#include "Named.h"
#include "PictureIcon.h"
#include "TypedCharacterReplacer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <QToolButton>

namespace {

// The choices of the time boxes: 06:30 to 19:30 in steps of half an hour.
QStringList timeChoices()
{
    // The loop stops before 20:00, so the last choice is 19:30. Starting at 06:30, 26 steps of 30
    // minutes give 27 choices.
    QStringList times;
    for (QTime time(6, 30); time < QTime(20, 0); time = time.addSecs(30 * 60))
        times << DateTexts::TimeToText(time);
    return times;
}

} // namespace

EntryEditor::EntryEditor(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::StyledPanel);
    auto label = [this](const char *name, const char *text) {
        return named(new QLabel(QString::fromLatin1(text), this), name);
    };
    auto searchButton = [this](const char *name) {
        auto *b = named(new QToolButton(this), name);
        b->setIcon(PictureIcon::button(QStringLiteral("search")));
        b->setToolTip(QStringLiteral("Zoeken"));
        return b;
    };
    Label2 = label("Label2", "Datum");
    DT1 = named(new QComboBox(this), "DT1");
    DT1->setProperty("tag", -1);
    DT1->setMinimumWidth(170);
    // A drop-down list without typing paints its face as a button: its button colour is the entry colour.
    ApplicationLook::makeLightYellow(DT1);
    Label1 = label("Label1", "Tijd van");
    CB1 = named(new QComboBox(this), "CB1");
    Label3 = label("Label3", "tot");
    CB2 = named(new QComboBox(this), "CB2");
    const QStringList times = timeChoices();
    for (QComboBox *box : {CB1, CB2}) {
        // Because the box is editable with NoInsert, a typed time becomes the box's text but is
        // never added to the list, so the choices stay the half-hour steps.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setProperty("tag", -1);
        box->setFixedWidth(76);
        box->setMaxVisibleItems(14);
        box->addItems(times);
        // Both boxes start empty rather than on 06:30, so from() and to() return an empty text
        // until a time is typed or chosen.
        box->setCurrentIndex(-1);
        // A typed "," or "." becomes ":". Keys reach the box itself while it has the focus, and its line edit
        // when sent there directly.
        for (QWidget *field : {static_cast<QWidget *>(box), static_cast<QWidget *>(box->lineEdit())})
            new TypedCharacterReplacer(field,
                                       {{QLatin1Char(','), QLatin1Char(':')}, {QLatin1Char('.'), QLatin1Char(':')}});
    }
    Label4 = label("Label4", "Klant");
    Edit4 = named(new QLineEdit(this), "Edit4");
    SpeedButton1 = searchButton("SpeedButton1");
    Label5 = label("Label5", "Project");
    Edit5 = named(new QLineEdit(this), "Edit5");
    SpeedButton2 = searchButton("SpeedButton2");
    Label6 = label("Label6", "Activiteit");
    Edit6 = named(new QLineEdit(this), "Edit6");
    SpeedButton3 = searchButton("SpeedButton3");
    // The names are never typed. They come from setChoices and the pick methods, which also store
    // the key that goes with each name.
    for (QLineEdit *name : {Edit4, Edit5, Edit6})
        name->setReadOnly(true);
    Label7 = label("Label7", "Opmerkingen");
    Edit7 = named(new QLineEdit(this), "Edit7");
    const std::pair<QLabel *, QWidget *> buddies[] = {{Label2, DT1},   {Label1, CB1},   {Label3, CB2},  {Label4, Edit4},
                                                      {Label5, Edit5}, {Label6, Edit6}, {Label7, Edit7}};
    for (const auto &[caption, field] : buddies)
        caption->setBuddy(field);

    auto *entry = new QGridLayout(this);
    entry->setContentsMargins(8, 8, 8, 8);
    entry->setHorizontalSpacing(6);
    entry->setVerticalSpacing(6);
    entry->addWidget(Label2, 0, 0);
    entry->addWidget(DT1, 0, 1);
    auto *timesRow = new QHBoxLayout;
    timesRow->addSpacing(6);
    timesRow->addWidget(Label1);
    timesRow->addWidget(CB1);
    timesRow->addSpacing(6);
    timesRow->addWidget(Label3);
    timesRow->addWidget(CB2);
    timesRow->addStretch();
    // The times row sits in column 2, the only stretched column, so extra width goes to it and to
    // the name fields that span columns 1 and 2.
    entry->addLayout(timesRow, 0, 2);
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
    // The remark has no search button, so it spans columns 1 to 3.
    entry->addWidget(Edit7, row, 1, 1, 3);
    entry->setColumnStretch(2, 1);

    // A read-only name field opens its search from the keyboard, as a drop-down list opens.
    const QList<QKeyCombination> searchKeys{QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down),
                                            QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::Key_Enter)};
    const std::tuple<QLineEdit *, QToolButton *, Search> searches[] = {{Edit4, SpeedButton1, Search::Customers},
                                                                       {Edit5, SpeedButton2, Search::Projects},
                                                                       {Edit6, SpeedButton3, Search::Activities}};
    for (const auto &[field, button, search] : searches) {
        // The key only clicks an enabled button, so setSearchEnabled(false) also shuts the
        // keyboard route to a search. The structured bindings are copied into init-captures
        // because the lambdas run long after the loop has ended.
        KeyAction::install(field, searchKeys, [button = button] {
            if (button->isEnabled())
                button->click();
        });
        connect(button, &QToolButton::clicked, this, [this, search = search] { emit searchAsked(search); });
    }

    // currentTextChanged fires on typing and also on setEditText, so setFrom, setTo, clear and
    // startNew emit edited as well.
    connect(CB1, &QComboBox::currentTextChanged, this, [this] { emit edited(Field::From); });
    connect(CB2, &QComboBox::currentTextChanged, this, [this] { emit edited(Field::To); });
    const std::pair<QLineEdit *, Field> edits[] = {
        {Edit4, Field::Customer}, {Edit5, Field::Project}, {Edit6, Field::Activity}, {Edit7, Field::Remark}};
    // textChanged also fires for setText and clear, so setChoices, clear and the pick methods emit
    // edited for each name they change.
    for (const auto &[edit, field] : edits)
        connect(edit, &QLineEdit::textChanged, this, [this, field = field] { emit edited(field); });
    // activated fires only when the person chooses a day, not on setDayIndex or setDays. So
    // dayChosen always stems from a choice in the list.
    connect(DT1, &QComboBox::activated, this, [this] { emit dayChosen(); });
}

void EntryEditor::setDays(const QStringList &captions)
{
    DT1->clear();
    DT1->addItems(captions);
    // After new captions no day is selected, and dayIndex() returns -1 until one is chosen or set.
    DT1->setCurrentIndex(-1);
}

int EntryEditor::dayIndex() const
{
    return DT1->currentIndex();
}

void EntryEditor::setDayIndex(int index)
{
    DT1->setCurrentIndex(index);
}

QString EntryEditor::from() const
{
    return CB1->currentText();
}

QString EntryEditor::to() const
{
    return CB2->currentText();
}

void EntryEditor::setFrom(const QString &time)
{
    CB1->setEditText(time);
}

void EntryEditor::setTo(const QString &time)
{
    CB2->setEditText(time);
}

QString EntryEditor::remark() const
{
    return Edit7->text();
}

void EntryEditor::setRemark(const QString &remark)
{
    Edit7->setText(remark);
}

QString EntryEditor::nameOf(Field field) const
{
    // Any field other than Customer or Project gives the activity's name.
    return field == Field::Customer ? Edit4->text() : field == Field::Project ? Edit5->text() : Edit6->text();
}

void EntryEditor::setChoices(const NamedKey &customer, const NamedKey &project, const NamedKey &activity)
{
    m_customerKey = customer.key;
    Edit4->setText(customer.name);
    m_projectKey = project.key;
    Edit5->setText(project.name);
    m_activityKey = activity.key;
    Edit6->setText(activity.name);
}

void EntryEditor::pickCustomer(const NamedKey &customer)
{
    Edit4->setText(customer.name);
    m_customerKey = customer.key;
    // A new customer empties the project and the activity and sets their keys to 0. The explicit
    // edited below still fires when the picked name equals the one shown, where textChanged stays
    // silent.
    Edit5->clear();
    m_projectKey = 0;
    Edit6->clear();
    m_activityKey = 0;
    emit edited(Field::Customer);
    // Focus moves to the project field as a Tab would, so the next search can follow from the
    // keyboard.
    Edit5->setFocus(Qt::TabFocusReason);
}

void EntryEditor::pickProject(const NamedKey &project)
{
    Edit5->setText(project.name);
    m_projectKey = project.key;
    Edit6->clear();
    m_activityKey = 0;
    emit edited(Field::Project);
    Edit6->setFocus(Qt::TabFocusReason);
}

void EntryEditor::pickActivity(const NamedKey &activity)
{
    Edit6->setText(activity.name);
    m_activityKey = activity.key;
    emit edited(Field::Activity);
    Edit7->setFocus(Qt::TabFocusReason);
}

void EntryEditor::clear()
{
    DT1->setCurrentIndex(-1);
    CB1->setEditText(QString());
    CB2->setEditText(QString());
    for (QLineEdit *edit : {Edit4, Edit5, Edit6, Edit7})
        edit->clear();
}

void EntryEditor::startNew(const NamedKey &customer, const NamedKey &project, const NamedKey &activity)
{
    // Unlike clear, this keeps the day and the From time. Emptying the names first turns each
    // setText in setChoices into a change, so edited fires even for a name equal to the old one.
    CB2->setEditText(QString());
    for (QLineEdit *edit : {Edit4, Edit5, Edit6, Edit7})
        edit->clear();
    setChoices(customer, project, activity);
}

void EntryEditor::setLocked(bool locked)
{
    for (QWidget *control : std::initializer_list<QWidget *>{DT1, CB1, CB2, Edit4, Edit5, Edit6})
        ApplicationLook::setEntryLocked(control, locked, true);
    // The remark is locked without the third argument that the other six controls take.
    ApplicationLook::setEntryLocked(Edit7, locked);
}

bool EntryEditor::isLocked() const
{
    return !DT1->isEnabled();
}

void EntryEditor::setSearchEnabled(bool enabled)
{
    for (QToolButton *search : {SpeedButton1, SpeedButton2, SpeedButton3})
        search->setEnabled(enabled);
}

void EntryEditor::focusDay()
{
    DT1->setFocus();
}

QList<QWidget *> EntryEditor::tabOrder() const
{
    // Each search button follows its own name field, so Tab goes field, button, next field, with
    // the remark last.
    return {DT1, CB1, CB2, Edit4, SpeedButton1, Edit5, SpeedButton2, Edit6, SpeedButton3, Edit7};
}
