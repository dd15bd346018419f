/*
 * A row of widgets that owns a ShownWeek. The previous and next buttons move it by whole weeks,
 * and the date picker jumps to the week that contains its date. Each change relabels the week
 * number and the first and last day, then emits weekChosen once. The picker's signals are blocked
 * while a button moves it, so a button press does not also count as a date choice.
 */
#include "WeekChooser.h"

#include "DatePicker.h"
#include "DateTexts.h"
#include "Named.h"
#include "PictureIcon.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// A flat, auto-raised tool button with a 20-pixel icon, used for previous and next week.
QToolButton *weekButton(const char *name, const char *icon, const char *hint, QWidget *parent)
{
    auto *button = named(new QToolButton(parent), name);
    button->setToolTip(QString::fromLatin1(hint));
    button->setIcon(PictureIcon::button(QString::fromLatin1(icon)));
    button->setAutoRaise(true);
    button->setIconSize(QSize(20, 20));
    return button;
}

// A label that shows data: the translation leaves it alone.
QLabel *dataLabel(const char *name, QWidget *parent)
{
    auto *label = named(new QLabel(parent), name);
    label->setProperty("tag", -1);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

WeekChooser::WeekChooser(const ShownWeek &week, QWidget *parent) : QWidget(parent), m_week(week)
{
    setObjectName(QStringLiteral("WeekChooser"));
    Label1 = named(new QLabel(QStringLiteral("Week"), this), "Label1");
    SpeedButton1 = weekButton("SpeedButton1", "previous", "Vorige week", this);
    Label2 = dataLabel("Label2", this);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setMinimumWidth(28);
    SpeedButton2 = weekButton("SpeedButton2", "next", "Volgende week", this);
    Label3 = dataLabel("Label3", this);
    Label4 = named(new QLabel(QStringLiteral("t/m"), this), "Label4");
    Label5 = dataLabel("Label5", this);
    for (QLabel *date : {Label3, Label5}) {
        QPalette blue = date->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        date->setPalette(blue);
    }
    Label6 = named(new QLabel(QStringLiteral("Datum"), this), "Label6");
    DateTimePicker1 = DatePicker::create(QStringLiteral("DateTimePicker1"), this);
    Label6->setBuddy(DateTimePicker1);
    // The picker starts on the week's Monday. Its signal is not connected yet, so this emits
    // nothing.
    DateTimePicker1->setDate(m_week.monday());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(Label1);
    layout->addWidget(SpeedButton1);
    layout->addWidget(Label2);
    layout->addWidget(SpeedButton2);
    layout->addSpacing(8);
    layout->addWidget(Label3);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
    layout->addSpacing(16);
    layout->addStretch();
    layout->addWidget(Label6);
    layout->addWidget(DateTimePicker1);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { move(-1); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { move(1); });
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, [this](const QDate &date) { dateChosen(date); });
    // Fills the labels before any signal can fire.
    showWeek();
}

QList<QWidget *> WeekChooser::tabOrder() const
{
    return {SpeedButton1, SpeedButton2, DateTimePicker1};
}

void WeekChooser::move(int weeks)
{
    m_week = m_week.moved(weeks);
    {
        // The picker keeps its day of the week; it chose nothing itself.
        const QSignalBlocker quiet(DateTimePicker1);
        // The picker moves by 7 days per week. A Wednesday the 10th with move(1) becomes Wednesday
        // the 17th, which lies in the new week.
        DateTimePicker1->setDate(DateTimePicker1->date().addDays(7 * weeks));
    }
    showWeek();
    emit weekChosen();
}

void WeekChooser::dateChosen(const QDate &date)
{
    const ShownWeek chosen = ShownWeek::containing(date);
    // A date inside the shown week, such as choosing its Friday, changes nothing and emits
    // nothing.
    if (chosen.monday() == m_week.monday())
        return;
    m_week = chosen;
    showWeek();
    emit weekChosen();
}

void WeekChooser::showWeek()
{
    Label2->setText(QString::number(m_week.weekNumber()));
    Label3->setText(DateTexts::DateToText(m_week.monday()));
    // day(6) serves as the last day of the week shown; monday() is the first.
    Label5->setText(DateTexts::DateToText(m_week.day(6)));
}
