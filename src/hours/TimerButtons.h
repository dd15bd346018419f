#pragma once

#include "TimerRow.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class Shell;

// The running timer in the hour window, in a row under the list: the buttons Start and Stop and a label that shows,
// while a timer runs, since when and how long it runs, with its customer, project and activity as its hint. What the
// buttons do is the window's business.
class TimerButtons : public QWidget
{
    Q_OBJECT

public:
    static inline const QString NoTableHint =
        QStringLiteral("Deze database kent nog geen timer; werk haar bij met het databaseprogramma.");
    static inline const QString ChoicesNeeded = QStringLiteral("Kies klant, project en activiteit en druk op Start");

    TimerButtons(Shell &shell, QWidget *parent);

    // A database without the table of running timers keeps both buttons disabled, with the reason as their hint.
    void setAvailable(bool available);
    bool isAvailable() const { return m_available; }
    // The running timer (none: nothing is shown); the names of its choices are its hint.
    void showTimer(const std::optional<TimerRow> &timer);
    const std::optional<TimerRow> &timer() const { return m_timer; }
    // Asks for the choices of an entry that Start then times.
    void askForChoices();
    void setStartEnabled(bool enabled);
    void setStopEnabled(bool enabled);

    QPushButton *startButton() const { return BtnStart; }
    QPushButton *stopButton() const { return BtnStop; }

signals:
    void startClicked();
    void stopClicked();

private:
    void showRunningTime();

    Shell &m_shell;
    bool m_available = true;
    std::optional<TimerRow> m_timer;
    QPushButton *BtnStart;
    QPushButton *BtnStop;
    QLabel *LabelTimer;
    // Fires at the next minute boundary while a timer runs: the running time shown changes only then.
    QTimer m_minute;
};
