#pragma once

#include <QObject>

class QTimer;

// The hour window's one delayed refresh: half a second after a request the week overview is recomputed,
// and for a full refresh the week list is read again first. Only one refresh is pending at a time: a later
// request sets its kind without restarting the delay, but a pending full refresh stays full, so a week or
// user change not shown yet still reloads the list.
//
// While the window asks the person a question about the list it shows, the refresh is held: a refresh that
// falls due then waits until the question is answered, so the list never changes under an open question.
class DelayedRefresh : public QObject
{
    Q_OBJECT

public:
    enum Kind { TotalsOnly = 0, Full = 1 };
    static constexpr int DelayMs = 500;

    explicit DelayedRefresh(QObject *parent);

    void request(Kind kind);
    // Stops a pending delay and requests anew, so that the delay starts again from now.
    void restart(Kind kind);
    // Drops a pending refresh without running it.
    void stop();

    Kind kind() const { return m_kind; }
    bool isPending() const;

    void hold();
    void release();

signals:
    // The refresh is due; the timer has stopped, so a request made while it runs starts a new one.
    void due(DelayedRefresh::Kind kind);

private:
    void timerFired();

    QTimer *m_timer;
    Kind m_kind = TotalsOnly;
    int m_holds = 0;
    bool m_waiting = false; // fell due or was requested while held
};

// Holds a window's refresh for the length of a scope, such as an open question.
class RefreshHeld
{
public:
    explicit RefreshHeld(DelayedRefresh &refresh) : m_refresh(refresh) { m_refresh.hold(); }
    ~RefreshHeld() { m_refresh.release(); }
    RefreshHeld(const RefreshHeld &) = delete;
    RefreshHeld &operator=(const RefreshHeld &) = delete;

private:
    DelayedRefresh &m_refresh;
};
