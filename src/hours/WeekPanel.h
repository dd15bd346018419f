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
// fills towards an eight-hour day and the counted hours. The week's counted hours, against forty, stand in
// the top right corner, beside the header, where they move nothing.
class WeekPanel : public QWidget
{
    Q_OBJECT

public:
    explicit WeekPanel(QWidget *parent = nullptr);

    // Number and dates of the week; bars and totals cleared.
    void showWeekHeader(const ShownWeek &week);
    // The bar and total of day `day` (0 = Monday): green once the day is full, red before. A day that counts
    // overlapping time says so in its bar (`overlapNote`) and its tip (`overlapTip`).
    void showDayTotal(int day, const DayTotal &total, const QString &overlapNote = QString(),
                      const QString &overlapTip = QString());
    // The week's bar and total, in the style of a day's, with `hint` as their tip.
    void showWeekTotal(const DayTotal &total, const QString &hint);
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

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The names are given again when shown: the day names may have been translated since the totals came.
    void showEvent(QShowEvent *event) override;

private:
    static void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);
    // The bar's fill colour and the colour of its text where it lies on the fill.
    static void setFill(QProgressBar *bar, const QColor &fill);
    static void setBarValue(QProgressBar *bar, int value);
    static QProgressBar *totalBar(QWidget *parent);
    static QLabel *totalLabel(QWidget *parent);
    static void showTotal(QProgressBar *bar, QLabel *label, const DayTotal &total);
    // Puts the week's total beside the header, right-aligned with the days' totals.
    void placeWeekTotal();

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
    QLabel *m_weekCaption;
    QLabel *m_weekTotal;
    QProgressBar *m_weekBar;
    // What a screen reader says of each bar after its caption (the day's name, the week's caption).
    QString m_spokenDays[7];
    QString m_spokenWeek;
    void nameBars();
};
