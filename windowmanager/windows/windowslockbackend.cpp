/*
 * Decides from the window's current state alone, with no stored phase, whether a maximised start
 * may end.
 */
#include "windowslockbackend.h"

#include "maximizelock.h"

#include <QWidget>

WindowsLockBackend::WindowsLockBackend(QWidget *window, QObject *lock)
    : MaximizeLockBackend(lock), m_window(window)
{}

bool WindowsLockBackend::startMayEnd() const
{
    return !(m_window->windowState() & (MaximizeLock::Refused | Qt::WindowMinimized));
}
