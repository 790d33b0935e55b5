#include "maximizelock.h"

#include "windowbuttons.h"
#include "x11windowmanager.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

constexpr Qt::WindowStates Refused = Qt::WindowMaximized | Qt::WindowFullScreen;

} // namespace

MaximizeLock::MaximizeLock(QWidget *window) : QObject(window), m_window(window)
{
    takeAwayMaximizeButtons(m_window);
    m_window->installEventFilter(this);
    if (X11WindowManager::isRunning()) {
        m_x11 = new X11WindowManager(m_window, this);
        connect(m_x11, &X11WindowManager::statesChanged, this, &MaximizeLock::x11StatesChanged);
        connect(m_x11, &X11WindowManager::mappingChanged, this,
                &MaximizeLock::keepX11StartMaximized);
    }
}

void MaximizeLock::show(ShowCommand command)
{
    m_firstSize = m_window->size();
    switch (command) {
    case ShowCommand::Maximized:
        m_phase = Phase::StartAsked;
        // mutter, xfwm4 and metacity (mutter 43 and 48, xfwm4 4.18 and 4.20, metacity 3.46 and
        // 3.56, as measured) refuse to start maximised a window whose Motif hints lack the
        // maximise function. openbox and KWin do not read that function; to them the offer,
        // taken back as the start ends, changes nothing.
        if (m_x11)
            m_x11->offerMaximize(true);
        m_window->showMaximized();
        break;
    case ShowCommand::Minimized:
        m_window->showMinimized();
        break;
    case ShowCommand::Normal:
        m_window->show();
        break;
    }
}

bool MaximizeLock::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window ||
        (event->type() != QEvent::WindowStateChange && event->type() != QEvent::Resize &&
         event->type() != QEvent::ActivationChange))
        return QObject::eventFilter(watched, event);
    // mutter on X11 (43 and 48) may resize and map the window, tell it is not maximised and then
    // that it is: the start maximised is over only once the window has been active, maximised
    // and larger than first shown, and then left the maximised state. Until then the lock does
    // not undo the maximising, and the window manager is offered it (mutter drops the state, and
    // xfwm4 4.18 and 4.20 keep the window from being restored, when the offer ends any earlier).
    // A window manager that maximises the window at once makes it active and maximised at once,
    // so its start ends at its first restore all the same.
    if (starting() && m_window->isMaximized() && m_window->width() > m_firstSize.width() &&
        m_window->height() > m_firstSize.height()) {
        if (m_window->isActiveWindow())
            m_phase = Phase::StartSeen;
        else if (m_phase == Phase::StartAsked)
            m_phase = Phase::StartLaidOut;
    }
    if (!m_x11)
        keepNormalSize(event);
    if (event->type() != QEvent::WindowStateChange)
        return QObject::eventFilter(watched, event);
    // Away from X11 the lock does not wait for the layout: the first restore ends the start.
    if (starting() && !m_window->isMaximized() && (m_phase == Phase::StartSeen || !m_x11))
        endStart();
    if (m_window->windowState() & Refused && !starting()) {
        // Undone from the event loop: changing the state inside its own change event is not
        // reliable.
        QTimer::singleShot(0, m_window, [window = m_window] {
            window->setWindowState(window->windowState() & ~Refused);
        });
    }
    return QObject::eventFilter(watched, event);
}

void MaximizeLock::endStart()
{
    // mutter 48 on X11 maximises a window mapped maximised before the window has its frame (its
    // frames come from a client of their own), and restores the size it saved then as that of
    // window and frame together: the window came back a title bar shorter. It is given back the
    // size it was shown at, which every other window manager has restored it to already.
    if (m_x11)
        m_window->resize(m_firstSize);
    m_phase = Phase::Locked;
    if (m_x11)
        m_x11->offerMaximize(false);
}

void MaximizeLock::x11StatesChanged()
{
    if (starting()) {
        keepX11StartMaximized();
        return;
    }
    // A window maximised in one direction only keeps Qt's normal state: the window manager's
    // own states tell it.
    m_x11->dropStates(m_x11->states());
}

void MaximizeLock::keepX11StartMaximized()
{
    // mutter 45 to 48 maximise a window that is mapped maximised only once its frame, which a
    // client of their own draws, has been reparented, and then not until the window is next moved
    // or resized: when the frame comes before the window is placed, the window is shown at its
    // size and the state published without maximising (mutter 49 lays it out at the reparent).
    // Asked again once the window is mapped, as a pager asks, mutter maximises it at once. Only
    // until the window manager has laid it out maximised: a restore after that is the user's.
    // Every other window manager has published both states by the time it maps the window, and
    // is asked nothing.
    if (m_phase != Phase::StartAsked || !m_x11->hasMapped())
        return;
    constexpr X11WindowManager::States Maximized = X11WindowManager::State::MaximizedVertically |
                                                   X11WindowManager::State::MaximizedHorizontally;
    if ((m_x11->states() & Maximized) != Maximized)
        m_x11->askMaximized();
}

void MaximizeLock::keepNormalSize(const QEvent *event)
{
    constexpr Qt::WindowStates NotNormal = Refused | Qt::WindowMinimized;
    if (m_window->windowState() & NotNormal) {
        if (m_window->windowState() & Refused && !starting())
            m_phase = Phase::Restoring;
        return;
    }
    if (event->type() != QEvent::Resize)
        return;
    if (m_phase != Phase::Restoring) {
        // Kept once the events in hand are through: Qt may resize the window for a state
        // before it tells the state.
        QTimer::singleShot(0, this, [this, size = m_window->size()] {
            if (!(m_window->windowState() & NotNormal) && m_phase != Phase::Restoring)
                m_normalSize = size;
        });
        return;
    }
    // Qt 6.11's Wayland plugin (not 6.4's or 6.8's) gives the window back, fullscreen undone,
    // the size it had before as its size with the title bar of its own frame: the controls lose
    // 6 x 33 pixels. Put right once, so that a compositor that sizes the window itself (sway
    // tiles it) is not fought: with Qt 6.4 and 6.8, whose size comes back right, such a
    // compositor is the only one asked, and once.
    m_phase = Phase::Locked;
    if (m_normalSize.isValid() && m_window->size() != m_normalSize)
        QTimer::singleShot(0, m_window,
                           [window = m_window, size = m_normalSize] { window->resize(size); });
}
