/*
 * Starts and kills a QObject timer on request, and turns that timer's events into timeout signals.
 */
#include "switchtimer.h"

#include <QTimerEvent>

#include <stdexcept>

SwitchTimer::SwitchTimer(int intervalMs, QObject *parent)
    : QObject(parent), m_interval(intervalMs),
      m_starter([](QObject &owner, int ms) { return owner.startTimer(ms); })
{}

void SwitchTimer::setEnabled(bool on)
{
    // Without this, enabling twice would overwrite the id of a timer still running.
    if (on == isEnabled())
        return;
    if (!on) {
        killTimer(m_timerId);
        m_timerId = 0;
        return;
    }
    const int id = m_starter(*this, m_interval);
    // startTimer returns 0 on failure; throwing before the assignment leaves m_timerId unchanged.
    if (id <= 0)
        throw std::runtime_error("Not enough timers available");
    m_timerId = id;
}

void SwitchTimer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId)
        emit timeout();
}
