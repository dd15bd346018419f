/*
 * Lays out two labelled date pickers in a grid for the period's first and last day. It starts them
 * at the current week's Monday and Sunday, and checks the chosen period when asked.
 */
#include "PeriodBox.h"

#include "DatePicker.h"
#include "DateTexts.h"
#include "Shell.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

PeriodBox::PeriodBox(QWidget *parent) : QGroupBox(QStringLiteral("Periode"), parent)
{
    setObjectName(QStringLiteral("GroupBox1"));
    Label1 = new QLabel(QStringLiteral("Vanaf datum"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DateTimePicker1 = datePicker(QStringLiteral("DateTimePicker1"));
    Label1->setBuddy(DateTimePicker1);
    Label2 = new QLabel(QStringLiteral("Tot en met datum"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DateTimePicker2 = datePicker(QStringLiteral("DateTimePicker2"));
    Label2->setBuddy(DateTimePicker2);
    auto *period = new QGridLayout(this);
    period->addWidget(Label1, 0, 0);
    period->addWidget(DateTimePicker1, 0, 1);
    period->addWidget(Label2, 1, 0);
    period->addWidget(DateTimePicker2, 1, 1);
    // Only the picker column takes extra width.
    period->setColumnStretch(1, 1);

    DateTimePicker1->setDate(DateTexts::CurrentWeekMonday().date());
    DateTimePicker2->setDate(DateTexts::CurrentWeekSunday().date());
}

QDateEdit *PeriodBox::datePicker(const QString &name)
{
    // Pickers come from the shared DatePicker factory, parented to this box.
    return DatePicker::create(name, this);
}

std::optional<PeriodBox::Period> PeriodBox::checked(Shell &shell) const
{
    const Period period{DateTimePicker1->date(), DateTimePicker2->date()};
    // The same day in both pickers is a valid one-day period. Only an end before the start is
    // refused, after the error dialog is shown.
    if (period.to < period.from) {
        shell.ShowDialog(InvalidPeriodMessage, Shell::Error);
        return std::nullopt;
    }
    return period;
}
