/*
 * Wraps QObject's own timer, whose id doubles as the on/off state: 0 means off. The starter can be
 * replaced, and its result decides whether the timer counts as on.
 */
#include "switchtimer.h"

#include <QTimerEvent>

SwitchTimer::SwitchTimer(int intervalMs, QObject *parent)
    : QObject(parent), m_interval(intervalMs),
      m_starter([](QObject &owner, int ms) { return owner.startTimer(ms); })
{}

bool SwitchTimer::setEnabled(bool on)
{
    if (on == isEnabled())
        return true;
    if (!on) {
        killTimer(m_timerId);
        m_timerId = 0;
        return true;
    }
    const int id = m_starter(*this, m_interval);
    if (id <= 0)
        return false;
    m_timerId = id;
    return true;
}

void SwitchTimer::timerEvent(QTimerEvent *event)
{
    // Passes over an event whose id is not the running timer's.
    if (event->timerId() == m_timerId)
        emit timeout();
}
