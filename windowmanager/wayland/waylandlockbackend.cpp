/*
 * Remembers the window's size in the normal state and puts it back once a maximised or fullscreen
 * state is undone. A refused state outside the start arms the restore, and the next resize seen in
 * the normal state uses it up.
 */
#include "waylandlockbackend.h"

#include "maximizelock.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

bool WaylandLockBackend::applies()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

WaylandLockBackend::WaylandLockBackend(QWidget *window, QObject *lock)
    : MaximizeLockBackend(lock), m_window(window)
{}

void WaylandLockBackend::windowChanged(const QEvent *event, bool starting)
{
    constexpr Qt::WindowStates NotNormal = MaximizeLock::Refused | Qt::WindowMinimized;
    if (m_window->windowState() & NotNormal) {
        if (m_window->windowState() & MaximizeLock::Refused && !starting)
            m_restoring = true;
        return;
    }
    if (event->type() != QEvent::Resize)
        return;
    if (!m_restoring) {
        // Kept once the events in hand are through: Qt may resize the window for a state
        // before it tells the state.
        QTimer::singleShot(0, this, [this, size = m_window->size()] {
            // A size whose state turns out refused or minimised by now is dropped.
            if (!(m_window->windowState() & NotNormal) && !m_restoring)
                m_normalSize = size;
        });
        return;
    }
    // Cleared before the resize is queued, so the resize event that follows records a size instead
    // of asking for another.
    m_restoring = false;
    if (m_normalSize.isValid() && m_window->size() != m_normalSize)
        QTimer::singleShot(0, m_window,
                           [window = m_window, size = m_normalSize] { window->resize(size); });
}
