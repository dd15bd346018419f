/*
 * Builds the week overview panel and shows the totals it is given. The constructor lays out a
 * header (the week number between two arrow buttons), the first and last date, and one row per day
 * with name, date, bar and total. The week's caption, total and bar stay outside the layouts;
 * placeWeekTotal() places them on every resize. showWeekHeader() starts a week by clearing every
 * bar and total, and showDayTotal() and showWeekTotal() then fill them through showTotal(). Each
 * of these renames the bars for screen readers through nameBars(). Clicks on the arrows and day
 * names come out as the previousWeek, nextWeek and dayClicked signals.
 */
#include "WeekPanel.h"

#include "DateTexts.h"
#include "DayTotal.h"
#include "LinkLabel.h"
#include "PictureIcon.h"
#include "ShownWeek.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

// DarkGreen fills a full day or week and colours its number. Green fills the weekend bars until
// their first total arrives. Red fills a total that is not yet full.
const QColor WeekPanel::DarkGreen{0, 64, 0};
const QColor WeekPanel::Green{0, 128, 0};
const QColor WeekPanel::Red{255, 0, 0};
// The red of a total as text: pure red reads at 4:1 on white, this one at 5.9:1.
const QColor WeekPanel::RedText{204, 0, 0};

namespace {

// Labels made here carry tag -1, which TDM1::translateObject reads as "do not translate": their
// texts are dates and numbers set by the code.
QLabel *dataLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("tag", -1);
    return label;
}

// A pixel size of 0 or less keeps the font's own size.
QFont bold(QFont font, int pixelSize = 0)
{
    font.setBold(true);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

// The hint becomes the button's tooltip. Because the button shows no text, AccessibleNames::derive
// also uses that tooltip as the name a screen reader says.
QToolButton *weekButton(const char *name, const char *icon, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(PictureIcon::button(QString::fromLatin1(icon)));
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
    // Both dates are bold and blue in every palette group.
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
        // Day d's controls are named by their place in numbered series: names Label8 to Label14,
        // dates Label27 to Label33, bars Gauge1 to Gauge7, totals Label15 to Label21.
        m_names[d]->setObjectName(QStringLiteral("Label%1").arg(8 + d));
        m_dates[d] = dataLabel("", QStringLiteral("00-00-0000"), this);
        m_dates[d]->setObjectName(QStringLiteral("Label%1").arg(27 + d));
        m_bars[d] = totalBar(this);
        m_bars[d]->setObjectName(QStringLiteral("Gauge%1").arg(1 + d));
        m_bars[d]->setFixedSize(181, 13);
        // Monday to Friday (d 0 to 4) fill dark green and the weekend green, until showTotal()
        // sets the fill from the total.
        setFill(m_bars[d], d < 5 ? DarkGreen : Green);
        m_totals[d] = totalLabel(this);
        m_totals[d]->setObjectName(QStringLiteral("Label%1").arg(15 + d));

        days->addWidget(m_names[d], d, 0);
        days->addWidget(m_dates[d], d, 1);
        days->addWidget(m_bars[d], d, 2, Qt::AlignVCenter);
        days->addWidget(m_totals[d], d, 3);
        // d is captured by value, so each name reports its own day, with 0 being Monday.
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

    // The week's caption, total and bar have the panel as parent but no place in a layout;
    // placeWeekTotal() puts them over the header's right side.
    m_weekCaption = new QLabel(QStringLiteral("Totaal"), this);
    m_weekCaption->setObjectName(QStringLiteral("WeekTotalCaption"));
    m_weekTotal = totalLabel(this);
    m_weekTotal->setObjectName(QStringLiteral("WeekTotal"));
    m_weekBar = totalBar(this);
    m_weekBar->setObjectName(QStringLiteral("WeekGauge"));
    m_weekBar->setFixedSize(86, 13);
    setFill(m_weekBar, DarkGreen);

    connect(SpeedButton4, &QToolButton::clicked, this, &WeekPanel::previousWeek);
    connect(SpeedButton5, &QToolButton::clicked, this, &WeekPanel::nextWeek);
}

QProgressBar *WeekPanel::totalBar(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    // The bar shows a percentage of its range 0 to 100, and showTotal() sets its value from the
    // DayTotal's barValue().
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(true);
    bar->setFormat(QStringLiteral("%p%"));
    bar->setAlignment(Qt::AlignCenter);
    QFont small = bar->font();
    small.setPixelSize(10);
    bar->setFont(small);
    // The empty part of the bar is white in both roles; the text colours in setFill() are chosen
    // against this white.
    setColour(bar, QPalette::Base, Qt::white);
    setColour(bar, QPalette::Window, Qt::white);
    return bar;
}

QLabel *WeekPanel::totalLabel(QWidget *parent)
{
    QLabel *label = dataLabel("", QStringLiteral("00:00"), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(bold(label->font()));
    // Wide enough for "000:00", so a total of a hundred hours or more fits without the label
    // growing.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("000:00")));
    setColour(label, QPalette::WindowText, RedText);
    return label;
}

void WeekPanel::resizeEvent(QResizeEvent *event)
{
    // The week total follows every size change, because the days' totals it lines up with move
    // with the panel's width.
    QWidget::resizeEvent(event);
    placeWeekTotal();
}

void WeekPanel::placeWeekTotal()
{
    // The layout has placed the header and the days by now. The total's right edge is the days' totals' one;
    // the number sits on the height of the week number, the bar on that of the dates.
    const int right = m_totals[0]->geometry().right();
    m_weekTotal->resize(m_weekTotal->sizeHint().expandedTo(m_weekTotal->minimumSize()));
    // QRect::right() is the last pixel column (left + width - 1), hence the + 1. With right 300
    // and a width of 50, the total runs from 251 to 300. Its vertical centre is the week number's.
    m_weekTotal->move(right + 1 - m_weekTotal->width(), Label23->geometry().center().y() - m_weekTotal->height() / 2);
    m_weekBar->move(right + 1 - m_weekBar->width(), Label24->geometry().center().y() - m_weekBar->height() / 2);
    m_weekCaption->resize(m_weekCaption->sizeHint());
    // The caption stands 4 pixels left of the total, centred on the total's height.
    m_weekCaption->move(m_weekTotal->x() - 4 - m_weekCaption->width(),
                        m_weekTotal->geometry().center().y() - m_weekCaption->height() / 2);
}

void WeekPanel::setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = widget->palette();
    // Setting the colour in all three colour groups keeps it when the window is inactive or the
    // control is disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, role, colour);
    widget->setPalette(p);
}

void WeekPanel::setFill(QProgressBar *bar, const QColor &fill)
{
    setColour(bar, QPalette::Highlight, fill);
    // The part of the text on the fill: white reads on both greens (12:1 and 5.1:1), on red only black does (5.3:1
    // against 4:1). The part on the empty white rest is the window's black text.
    setColour(bar, QPalette::HighlightedText, fill == Red ? Qt::black : Qt::white);
}

void WeekPanel::setBarValue(QProgressBar *bar, int value)
{
    // A progress bar paints itself at once on a new value; here it is painted with the rest of the window, once
    // the refresh that changes all bars is done.
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    bar->setUpdatesEnabled(true);
}

void WeekPanel::showWeekHeader(const ShownWeek &week)
{
    // Every day is reset: value 0, the plain percentage text, no tip, no total and nothing spoken
    // after its name.
    for (int d = 0; d < 7; ++d) {
        setBarValue(m_bars[d], 0);
        m_bars[d]->setFormat(QStringLiteral("%p%"));
        m_bars[d]->setToolTip(QString());
        m_totals[d]->clear();
        m_spokenDays[d].clear();
    }
    setBarValue(m_weekBar, 0);
    m_weekTotal->clear();
    m_spokenWeek.clear();
    // The bars are renamed at once, so a screen reader no longer says the previous week's totals.
    nameBars();
    Label23->setText(QString::number(week.weekNumber()));
    Label24->setText(DateTexts::DateToText(week.monday()));
    // The range runs from Monday to day 6, Sunday.
    Label25->setText(DateTexts::DateToText(week.day(6)));
    const QStringList days = week.dayTexts();
    for (int d = 0; d < 7; ++d)
        m_dates[d]->setText(days[d]);
}

void WeekPanel::showDayTotal(int day, const DayTotal &total, const QString &overlapNote, const QString &overlapTip)
{
    showTotal(m_bars[day], m_totals[day], total);
    // An overlap note is appended to the percentage after a dash. Without a note, the plain
    // percentage is restored, so a note from an earlier call does not remain.
    m_bars[day]->setFormat(overlapNote.isEmpty() ? QStringLiteral("%p%") : QStringLiteral("%p% \u2013 ") + overlapNote);
    m_bars[day]->setToolTip(overlapTip);
    // A screen reader says the day and its total, as a person reads them beside the bar.
    m_spokenDays[day] = QLatin1Char(' ') + total.text;
    if (!overlapNote.isEmpty())
        m_spokenDays[day] += QStringLiteral(", ") + overlapNote;
    nameBars();
}

void WeekPanel::nameBars()
{
    // Each bar's name is its day's name as it currently reads (possibly translated by TDM1),
    // followed by what was stored for that day.
    for (int d = 0; d < 7; ++d)
        m_bars[d]->setAccessibleName(m_names[d]->text() + m_spokenDays[d]);
    m_weekBar->setAccessibleName(Label22->text() + m_spokenWeek);
}

void WeekPanel::showEvent(QShowEvent *event)
{
    nameBars();
    QWidget::showEvent(event);
}

void WeekPanel::showWeekTotal(const DayTotal &total, const QString &hint)
{
    showTotal(m_weekBar, m_weekTotal, total);
    // The caption may have been translated since the last placing.
    if (m_weekCaption->width() != m_weekCaption->sizeHint().width())
        placeWeekTotal();
    m_weekBar->setToolTip(hint);
    m_weekTotal->setToolTip(hint);
    // This is said after Label22's text, the caption "Week" until translated, so the bar reads as
    // that caption, a space and the total's text.
    m_spokenWeek = QLatin1Char(' ') + total.text;
    nameBars();
}

void WeekPanel::showTotal(QProgressBar *bar, QLabel *label, const DayTotal &total)
{
    // A full total turns both fill and number dark green. Otherwise the fill is red, with black
    // text on it from setFill(), and the number is RedText.
    setBarValue(bar, total.barValue());
    label->setText(total.text);
    setFill(bar, total.isFull() ? DarkGreen : Red);
    setColour(label, QPalette::WindowText, total.isFull() ? DarkGreen : RedText);
}

QString WeekPanel::dateText(int day) const
{
    // The text that showWeekHeader() set from the week's day texts, or the placeholder before the
    // first week is shown.
    return m_dates[day]->text();
}

void WeekPanel::setDayLinks(bool links)
{
    for (LinkLabel *name : m_names)
        name->setLink(links);
}

QList<QWidget *> WeekPanel::tabOrder() const
{
    // Only the two arrows and the seven day names; the dates, bars and totals are not in this
    // order.
    QList<QWidget *> order{SpeedButton4, SpeedButton5};
    for (LinkLabel *name : m_names)
        order << name;
    return order;
}

void WeekPanel::setNavigationEnabled(bool enabled)
{
    // The day links are left as they are; setDayLinks() governs them.
    SpeedButton4->setEnabled(enabled);
    SpeedButton5->setEnabled(enabled);
}
