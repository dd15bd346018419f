#pragma once

#include <QList>
#include <QWidget>

struct DayTotal;
class LinkLabel;
class QLabel;
class QProgressBar;
class QToolButton;
class ShownWeek;

// The week overview beside the hour entries: the week number with buttons to the previous and next week,
// the first and last day, and for every day its name (a link to the day's entries), its date, a bar that
// fills towards an eight-hour day and the counted hours.
class WeekPanel : public QWidget
{
    Q_OBJECT

public:
    explicit WeekPanel(QWidget *parent = nullptr);

    // Number and dates of the week; bars and totals cleared.
    void showWeekHeader(const ShownWeek &week);
    // The bar and total of day `day` (0 = Monday): green once the day is full, red before.
    void showDayTotal(int day, const DayTotal &total);
    // The date shown for day `day` (0 = Monday).
    QString dateText(int day) const;

    void setDayLinks(bool links);
    void setNavigationEnabled(bool enabled);
    // The panel's controls in the order Tab visits them: the week arrows, then the day names.
    QList<QWidget *> tabOrder() const;

    QToolButton *previousButton() const { return SpeedButton4; }
    QToolButton *nextButton() const { return SpeedButton5; }

    static const QColor DarkGreen;
    static const QColor Green;
    static const QColor Red;
    static const QColor RedText;

signals:
    void previousWeek();
    void nextWeek();
    void dayClicked(int day);

private:
    static void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);

    QLabel *Label22;
    QToolButton *SpeedButton4;
    QLabel *Label23;
    QToolButton *SpeedButton5;
    QLabel *Label24;
    QLabel *Label26;
    QLabel *Label25;
    LinkLabel *m_names[7];
    QLabel *m_dates[7];
    QProgressBar *m_bars[7];
    QLabel *m_totals[7];
};
