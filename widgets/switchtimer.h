#pragma once

#include <QObject>

#include <functional>

class QTimerEvent;

// A repeating timer with an on/off switch. Switching it on when it is off starts a fresh
// interval; switching it to the state it already has does nothing, so a running timer is never
// restarted (QTimer::start() would restart it).
class SwitchTimer : public QObject
{
    Q_OBJECT

public:
    // Asks the system for a timer; returns its id, or 0 when none is left.
    using TimerStarter = std::function<int(QObject &owner, int intervalMs)>;

    explicit SwitchTimer(int intervalMs, QObject *parent = nullptr);

    // Returns false when the system has no timer left; the timer then stays off.
    bool setEnabled(bool on);
    bool isEnabled() const { return m_timerId != 0; }

    // Lets a test stand in for a system that has run out of timers.
    void setStarter(TimerStarter starter) { m_starter = std::move(starter); }

signals:
    void timeout();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int m_interval;
    int m_timerId = 0;
    TimerStarter m_starter;
};
