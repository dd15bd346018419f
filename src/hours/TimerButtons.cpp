#include "TimerButtons.h"

#include "Clock.h"
#include "Named.h"
#include "PictureIcon.h"
#include "RunningTimer.h"
#include "Shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TimerButtons::TimerButtons(Shell &shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("PanelTimer"));
    auto button = [this](const char *name, const char *icon, const char *text, const char *hint) {
        auto *b =
            named(new QPushButton(PictureIcon::button(QLatin1String(icon)), QString::fromLatin1(text), this), name);
        b->setToolTip(QString::fromLatin1(hint));
        b->setFixedSize(101, 25);
        return b;
    };
    BtnStart = button("BtnStart", "timer-start", "Start", "Timer starten");
    BtnStop = button("BtnStop", "timer-stop", "Stop", "Timer stoppen");
    LabelTimer = named(new QLabel(this), "LabelTimer");
    // Its texts are made translated as they are shown.
    LabelTimer->setProperty("tag", -1);
    LabelTimer->setTextFormat(Qt::PlainText);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(BtnStart);
    row->addWidget(BtnStop);
    row->addWidget(LabelTimer, 1);

    m_minute.setParent(this);
    m_minute.setObjectName(QStringLiteral("TimerMinute"));
    m_minute.setSingleShot(true);
    // A coarse timer may fire up to 5 % of its interval late: three seconds past the minute the label should show.
    m_minute.setTimerType(Qt::PreciseTimer);
    // The one refresh the window asks for on purpose: a running time that is read off the screen has to follow
    // the clock. It runs only while a timer runs and this window is open.
    connect(&m_minute, &QTimer::timeout, this, [this] { showRunningTime(); });
    connect(BtnStart, &QPushButton::clicked, this, &TimerButtons::startClicked);
    connect(BtnStop, &QPushButton::clicked, this, &TimerButtons::stopClicked);
}

void TimerButtons::setAvailable(bool available)
{
    m_available = available;
    if (!available) {
        for (QPushButton *b : {BtnStart, BtnStop}) {
            b->setEnabled(false);
            b->setToolTip(NoTableHint);
        }
    }
}

void TimerButtons::setStartEnabled(bool enabled)
{
    BtnStart->setEnabled(m_available && enabled);
}

void TimerButtons::setStopEnabled(bool enabled)
{
    BtnStop->setEnabled(m_available && enabled);
}

void TimerButtons::showTimer(const std::optional<TimerRow> &timer)
{
    m_timer = timer;
    const QString hint = timer ? timer->choices.join(QStringLiteral(" / ")) : QString();
    LabelTimer->setToolTip(hint);
    LabelTimer->setAccessibleDescription(hint);
    showRunningTime();
}

void TimerButtons::askForChoices()
{
    m_minute.stop();
    LabelTimer->setText(m_shell.Translate(ChoicesNeeded));
}

void TimerButtons::showRunningTime()
{
    if (!m_timer) {
        m_minute.stop();
        LabelTimer->clear();
        return;
    }
    const QDateTime now = Clock::now();
    LabelTimer->setText(
        m_shell.Translate(QStringLiteral("Loopt sinds %1 (%2)"))
            .arg(RunningTimer::startText(*m_timer, now.date()), RunningTimer::runningTime(*m_timer, now)));
    const int intoMinute = now.time().second() * 1000 + now.time().msec();
    m_minute.start(60 * 1000 - intoMinute);
}
