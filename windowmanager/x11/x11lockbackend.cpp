#include "x11lockbackend.h"

#include "x11windowmanager.h"

#include <QWidget>

bool X11LockBackend::applies()
{
    return X11WindowManager::isRunning();
}

X11LockBackend::X11LockBackend(QWidget *window, QObject *lock)
    : MaximizeLockBackend(lock), m_window(window),
      m_windowManager(new X11WindowManager(window, this))
{
    connect(m_windowManager, &X11WindowManager::statesChanged, this,
            &X11LockBackend::statesChanged);
    connect(m_windowManager, &X11WindowManager::mappingChanged, this,
            &X11LockBackend::keepStartMaximized);
}

void X11LockBackend::startAsked()
{
    m_firstSize = m_window->size();
    m_phase = Phase::Asked;
    // openbox and KWin do not read the maximise function: to them the offer, taken back as the
    // start ends, changes nothing.
    m_windowManager->offerMaximize(true);
}

void X11LockBackend::windowChanged(const QEvent *, bool starting)
{
    // mutter may resize and map the window, tell it is not maximised and then that it is: the
    // start is over only once the window has been active, maximised and larger than first
    // shown, and then left the maximised state. Until then the lock does not undo the
    // maximising, and the window manager is offered it (mutter drops the state, and xfwm4 keeps the
    // window from being restored, when the offer ends any earlier). A window manager that maximises
    // the window at once makes it active and maximised at once, so its start ends at its first
    // restore all the same.
    if (starting && m_window->isMaximized() && m_window->width() > m_firstSize.width() &&
        m_window->height() > m_firstSize.height()) {
        if (m_window->isActiveWindow())
            m_phase = Phase::Seen;
        else if (m_phase == Phase::Asked)
            m_phase = Phase::LaidOut;
    }
}

void X11LockBackend::endStart()
{
    // mutter maximises a window mapped maximised before the window has its frame (its frames
    // come from a client of their own), and restores the size it saved then as that of window
    // and frame together. Every other window manager has restored the size shown at already.
    m_window->resize(m_firstSize);
    m_phase = Phase::Over;
    m_windowManager->offerMaximize(false);
}

void X11LockBackend::statesChanged()
{
    if (m_phase != Phase::Over) {
        keepStartMaximized();
        return;
    }
    // A window maximised in one direction only keeps Qt's normal state: the window manager's
    // own states tell it.
    m_windowManager->dropStates(m_windowManager->states());
}

void X11LockBackend::keepStartMaximized()
{
    // mutter maximises a window that is mapped maximised only once its frame, which a client of
    // its own draws, has been reparented, and then not until the window is next moved or
    // resized: when the frame comes before the window is placed, the window is shown at its
    // size and the state published without maximising. Asked again once the window is mapped,
    // as a pager asks, mutter maximises it at once. Only until the window manager has laid it
    // out maximised: a restore after that is the user's. Every other window manager has
    // published both states by the time it maps the window, and is asked nothing.
    if (m_phase != Phase::Asked || !m_windowManager->hasMapped())
        return;
    constexpr X11WindowManager::States Maximized = X11WindowManager::State::MaximizedVertically |
                                                   X11WindowManager::State::MaximizedHorizontally;
    if ((m_windowManager->states() & Maximized) != Maximized)
        m_windowManager->askMaximized();
}
