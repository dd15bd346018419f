#include "WeekPanel.h"

#include "DateTexts.h"
#include "DayTotal.h"
#include "LinkLabel.h"
#include "ShownWeek.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

const QColor WeekPanel::DarkGreen{0, 64, 0};
const QColor WeekPanel::Green{0, 128, 0};
const QColor WeekPanel::Red{255, 0, 0};
// The red of a total as text: pure red reads at 4:1 on white, this one at 5.9:1.
const QColor WeekPanel::RedText{204, 0, 0};

namespace {

QLabel *dataLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("tag", -1);
    return label;
}

QFont bold(QFont font, int pixelSize = 0)
{
    font.setBold(true);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

QToolButton *weekButton(const char *name, const char *icon, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(QIcon(QStringLiteral(":/icons/buttons/%1.svg").arg(QString::fromLatin1(icon))));
    button->setAutoRaise(true);
    button->setIconSize(QSize(20, 20));
    return button;
}

} // namespace

WeekPanel::WeekPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WeekPanel"));
    static const char *const dayNames[] = {"Maandag", "Dinsdag",  "Woensdag", "Donderdag",
                                           "Vrijdag", "Zaterdag", "Zondag"};

    Label22 = new QLabel(QStringLiteral("Week"), this);
    Label22->setObjectName(QStringLiteral("Label22"));
    Label22->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SpeedButton4 = weekButton("SpeedButton4", "previous", QStringLiteral("Vorige week"), this);
    Label23 = dataLabel("Label23", QStringLiteral("?"), this);
    Label23->setFont(bold(font(), 24));
    Label23->setAlignment(Qt::AlignCenter);
    Label23->setMinimumWidth(44);
    SpeedButton5 = weekButton("SpeedButton5", "next", QStringLiteral("Volgende week"), this);

    Label24 = dataLabel("Label24", QStringLiteral("00-00-0000"), this);
    Label26 = new QLabel(QStringLiteral("t/m"), this);
    Label26->setObjectName(QStringLiteral("Label26"));
    Label26->setAlignment(Qt::AlignCenter);
    Label25 = dataLabel("Label25", QStringLiteral("00-00-0000"), this);
    for (QLabel *date : {Label24, Label25}) {
        date->setFont(bold(font()));
        setColour(date, QPalette::WindowText, Qt::blue);
    }

    auto *header = new QHBoxLayout;
    header->addStretch();
    header->addWidget(Label22);
    header->addSpacing(6);
    header->addWidget(SpeedButton4);
    header->addWidget(Label23);
    header->addWidget(SpeedButton5);
    header->addStretch();
    auto *dates = new QHBoxLayout;
    dates->addStretch();
    dates->addWidget(Label24);
    dates->addSpacing(8);
    dates->addWidget(Label26);
    dates->addSpacing(8);
    dates->addWidget(Label25);
    dates->addStretch();

    auto *days = new QGridLayout;
    days->setHorizontalSpacing(8);
    days->setVerticalSpacing(4);
    for (int d = 0; d < 7; ++d) {
        m_names[d] = new LinkLabel(QString::fromLatin1(dayNames[d]), this);
        m_names[d]->setObjectName(QStringLiteral("Label%1").arg(8 + d));
        m_dates[d] = dataLabel("", QStringLiteral("00-00-0000"), this);
        m_dates[d]->setObjectName(QStringLiteral("Label%1").arg(27 + d));
        m_bars[d] = new QProgressBar(this);
        m_bars[d]->setObjectName(QStringLiteral("Gauge%1").arg(1 + d));
        m_bars[d]->setRange(0, 100);
        m_bars[d]->setValue(0);
        m_bars[d]->setTextVisible(true);
        m_bars[d]->setFormat(QStringLiteral("%p%"));
        m_bars[d]->setAlignment(Qt::AlignCenter);
        m_bars[d]->setFixedSize(181, 13);
        QFont small = font();
        small.setPixelSize(10);
        m_bars[d]->setFont(small);
        setColour(m_bars[d], QPalette::Base, Qt::white);
        setColour(m_bars[d], QPalette::Window, Qt::white);
        setColour(m_bars[d], QPalette::Highlight, d < 5 ? DarkGreen : Green);
        m_totals[d] = dataLabel("", QStringLiteral("00:00"), this);
        m_totals[d]->setObjectName(QStringLiteral("Label%1").arg(15 + d));
        m_totals[d]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_totals[d]->setFont(bold(font()));
        m_totals[d]->setMinimumWidth(m_totals[d]->fontMetrics().horizontalAdvance(QStringLiteral("000:00")));
        setColour(m_totals[d], QPalette::WindowText, RedText);

        days->addWidget(m_names[d], d, 0);
        days->addWidget(m_dates[d], d, 1);
        days->addWidget(m_bars[d], d, 2, Qt::AlignVCenter);
        days->addWidget(m_totals[d], d, 3);
        connect(m_names[d], &LinkLabel::clicked, this, [this, d] { emit dayClicked(d); });
    }
    days->setColumnStretch(0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);
    layout->addLayout(header);
    layout->addLayout(dates);
    layout->addSpacing(6);
    layout->addLayout(days);
    layout->addStretch();

    connect(SpeedButton4, &QToolButton::clicked, this, &WeekPanel::previousWeek);
    connect(SpeedButton5, &QToolButton::clicked, this, &WeekPanel::nextWeek);
}

void WeekPanel::setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, role, colour);
    widget->setPalette(p);
}

void WeekPanel::showWeekHeader(const ShownWeek &week)
{
    for (int d = 0; d < 7; ++d) {
        m_bars[d]->setValue(0);
        m_totals[d]->clear();
        m_bars[d]->setAccessibleName(m_names[d]->text());
    }
    Label23->setText(QString::number(week.weekNumber()));
    Label24->setText(DateTexts::DateToText(week.monday()));
    Label25->setText(DateTexts::DateToText(week.day(6)));
    const QStringList days = week.dayTexts();
    for (int d = 0; d < 7; ++d)
        m_dates[d]->setText(days[d]);
}

void WeekPanel::showDayTotal(int day, const DayTotal &total)
{
    m_bars[day]->setValue(total.barValue());
    m_totals[day]->setText(total.text);
    // A screen reader says the day and its total, as a person reads them beside the bar.
    m_bars[day]->setAccessibleName(m_names[day]->text() + QLatin1Char(' ') + total.text);
    setColour(m_bars[day], QPalette::Highlight, total.isFull() ? DarkGreen : Red);
    setColour(m_totals[day], QPalette::WindowText, total.isFull() ? DarkGreen : RedText);
}

QString WeekPanel::dateText(int day) const
{
    return m_dates[day]->text();
}

void WeekPanel::setDayLinks(bool links)
{
    for (LinkLabel *name : m_names)
        name->setLink(links);
}

QList<QWidget *> WeekPanel::tabOrder() const
{
    QList<QWidget *> order{SpeedButton4, SpeedButton5};
    for (LinkLabel *name : m_names)
        order << name;
    return order;
}

void WeekPanel::setNavigationEnabled(bool enabled)
{
    SpeedButton4->setEnabled(enabled);
    SpeedButton5->setEnabled(enabled);
}
