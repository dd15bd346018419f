#pragma once

#include "ShownWeek.h"

#include <QList>
#include <QWidget>

class QDateEdit;
class QLabel;
class QToolButton;

// Chooses a week as the hour window shows one: its number between buttons to the previous and next week, its
// first and last day, and a date picker whose date chooses the week that holds it.
class WeekChooser : public QWidget
{
    Q_OBJECT

public:
    WeekChooser(const ShownWeek &week, QWidget *parent);

    const ShownWeek &week() const { return m_week; }
    QDateEdit *datePicker() const { return DateTimePicker1; }
    // The controls in the order Tab visits them.
    QList<QWidget *> tabOrder() const;

signals:
    // Another week was chosen.
    void weekChosen();

private:
    void move(int weeks);
    void dateChosen(const QDate &date);
    void showWeek();

    ShownWeek m_week;
    QLabel *Label1;
    QToolButton *SpeedButton1;
    QLabel *Label2;
    QToolButton *SpeedButton2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QDateEdit *DateTimePicker1;
};
