/*
 * Builds the delay from one single-shot timer and a hold count. While a hold is taken, a request
 * or a timeout only sets m_waiting. The last release then starts the timer again, so the refresh
 * comes a full delay after the question ends.
 */
#include "DelayedRefresh.h"

#include <QTimer>

DelayedRefresh::DelayedRefresh(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(DelayMs);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &DelayedRefresh::timerFired);
}

void DelayedRefresh::request(Kind kind)
{
    const bool pending = isPending();
    // A full refresh wins. A pending Full followed by TotalsOnly stays Full, and a pending
    // TotalsOnly followed by Full becomes Full. When nothing is pending, the new kind is taken as
    // it is.
    m_kind = pending && m_kind == Full ? Full : kind;
    if (pending)
        return;
    if (m_holds > 0)
        m_waiting = true;
    else
        m_timer->start();
}

void DelayedRefresh::restart(Kind kind)
{
    stop();
    request(kind);
}

void DelayedRefresh::stop()
{
    m_timer->stop();
    m_waiting = false;
}

bool DelayedRefresh::isPending() const
{
    return m_timer->isActive() || m_waiting;
}

void DelayedRefresh::hold()
{
    ++m_holds;
}

void DelayedRefresh::release()
{
    // An unmatched release does nothing, so the count never drops below zero. A release that
    // leaves other holds in place starts nothing.
    if (m_holds == 0 || --m_holds > 0)
        return;
    if (m_waiting) {
        m_waiting = false;
        m_timer->start();
    }
}

void DelayedRefresh::timerFired()
{
    if (m_holds > 0) {
        m_waiting = true;
        return;
    }
    emit due(m_kind);
}
