#include "maximizelock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr Qt::WindowStates Refused = Qt::WindowMaximized | Qt::WindowFullScreen;

// The Motif hints' fields and the function bits of minimising and maximising, as window
// managers read them.
constexpr int MotifHintFields = 5;
constexpr std::uint32_t MotifFunctions = 1;
constexpr std::uint32_t MotifMinimizeFunction = 1U << 3;
constexpr std::uint32_t MotifMaximizeFunction = 1U << 4;

// How long the lock waits for the window manager to publish its allowed actions after the
// first of the two writes that take maximising back; xfwm4 publishes none then.
constexpr int PublishWait = 1000;

// Sends the window manager a request about the window through the root window, as pagers and
// applications ask it.
void askWindowManager(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t type,
                      const std::array<std::uint32_t, 4> &data)
{
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = type;
    std::copy(data.begin(), data.end(), request.data.data32);
    xcb_send_event(connection, 0, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
}

bool contains(const std::vector<std::uint32_t> &atoms, std::uint32_t atom)
{
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

xcb_connection_t *x11Connection()
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

MaximizeLock::Atoms MaximizeLock::Atoms::interned(xcb_connection_t *connection)
{
    // Each name beside the field it fills.
    constexpr std::pair<const char *, std::uint32_t Atoms::*> Named[] = {
        {"_NET_WM_STATE", &Atoms::state},
        {"_NET_WM_STATE_MAXIMIZED_VERT", &Atoms::maximizedVertically},
        {"_NET_WM_STATE_MAXIMIZED_HORZ", &Atoms::maximizedHorizontally},
        {"_NET_WM_STATE_FULLSCREEN", &Atoms::fullscreen},
        {"WM_STATE", &Atoms::mapState},
        {"_MOTIF_WM_HINTS", &Atoms::motifHints},
        {"_NET_WM_ALLOWED_ACTIONS", &Atoms::allowedActions},
    };
    std::array<xcb_intern_atom_cookie_t, std::size(Named)> cookies{};
    for (std::size_t i = 0; i < cookies.size(); ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, std::uint16_t(qstrlen(Named[i].first)), Named[i].first);
    Atoms atoms;
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms.*Named[i].second = reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
        free(reply);
    }
    return atoms;
}

MaximizeLock::MaximizeLock(QWidget *window) : QObject(window), m_window(window)
{
    // The window keeps the buttons it asked for, less maximise; one that asked for none gets
    // the usual ones.
    Qt::WindowFlags flags = m_window->windowFlags();
    if (!(flags & Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    m_window->setWindowFlags(flags &
                             ~(Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint));
    m_window->installEventFilter(this);
    if (xcb_connection_t *connection = x11Connection()) {
        m_atoms = Atoms::interned(connection);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

MaximizeLock::~MaximizeLock()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

void MaximizeLock::show(ShowCommand command)
{
    m_firstSize = m_window->size();
    switch (command) {
    case ShowCommand::Maximized:
        m_maximizedByShowCommand = true;
        offerX11Maximize(true);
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
    // An X11 window manager may resize and map the window, tell it is not maximised and then
    // that it is (mutter): the start maximised is over only once the window has been active,
    // maximised and larger than first shown, and then left the maximised state. Until then the
    // lock does not undo the maximising, and the window manager is offered it (mutter drops
    // the state, and xfwm4 keeps the window from being restored, when the offer ends any
    // earlier).
    if (m_maximizedByShowCommand && m_window->isMaximized() &&
        m_window->width() > m_firstSize.width() && m_window->height() > m_firstSize.height()) {
        m_laidOutMaximized = true;
        if (m_window->isActiveWindow())
            m_shownMaximized = true;
    }
    if (!x11Connection())
        keepNormalSize(event);
    if (event->type() != QEvent::WindowStateChange)
        return QObject::eventFilter(watched, event);
    if (!m_window->isMaximized() && (m_shownMaximized || !x11Connection())) {
        // mutter 48 maximises a window mapped maximised before the window has its frame (its
        // frames come from a client of their own), and restores the size it saved then as that
        // of window and frame together: the window came back a title bar shorter. It is given
        // back the size it was shown at.
        if (m_maximizedByShowCommand && x11Connection())
            m_window->resize(m_firstSize);
        m_maximizedByShowCommand = false;
        offerX11Maximize(false);
    }
    if (m_window->windowState() & Refused && !m_maximizedByShowCommand) {
        // Undone from the event loop: changing the state inside its own change event is not
        // reliable.
        QTimer::singleShot(0, m_window, [window = m_window] {
            window->setWindowState(window->windowState() & ~Refused);
        });
    }
    return QObject::eventFilter(watched, event);
}

void MaximizeLock::keepNormalSize(const QEvent *event)
{
    constexpr Qt::WindowStates NotNormal = Refused | Qt::WindowMinimized;
    if (m_window->windowState() & NotNormal) {
        m_restoringSize =
            m_restoringSize || (m_window->windowState() & Refused && !m_maximizedByShowCommand);
        return;
    }
    if (event->type() != QEvent::Resize)
        return;
    if (!m_restoringSize) {
        // Kept once the events in hand are through: Qt may resize the window for a state
        // before it tells the state.
        QTimer::singleShot(0, this, [this, size = m_window->size()] {
            if (!(m_window->windowState() & NotNormal) && !m_restoringSize)
                m_normalSize = size;
        });
        return;
    }
    // Qt 6.11's Wayland plugin (not 6.4's or 6.8's) gives the window back, fullscreen undone,
    // the size it had before as its size with the title bar of its own frame: the controls lose
    // 6 x 33 pixels. Put right once, so that a compositor that sizes the window itself (sway
    // tiles it) is not fought.
    m_restoringSize = false;
    if (m_normalSize.isValid() && m_window->size() != m_normalSize)
        QTimer::singleShot(0, m_window,
                           [window = m_window, size = m_normalSize] { window->resize(size); });
}

bool MaximizeLock::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !m_window->internalWinId())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    // Only a change of the window manager's states on this window, or its list of allowed
    // actions published while the minimising function is away.
    if (property->window != xcb_window_t(m_window->internalWinId()))
        return false;
    if (m_maximizedByShowCommand) {
        if (property->atom == m_atoms.state || property->atom == m_atoms.mapState)
            keepX11StartMaximized();
        return false;
    }
    if (property->atom == m_atoms.state)
        undoX11States();
    else if (property->atom == m_atoms.allowedActions && m_minimizeAway)
        returnX11Minimize();
    return false;
}

std::vector<std::uint32_t> MaximizeLock::x11Atoms(std::uint32_t property, std::uint32_t type) const
{
    xcb_connection_t *connection = x11Connection();
    const xcb_window_t window = xcb_window_t(m_window->internalWinId());
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 32), nullptr);
    if (!reply)
        return {};
    const auto *atoms = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
    std::vector<std::uint32_t> values(atoms, atoms + xcb_get_property_value_length(reply) /
                                                         int(sizeof(std::uint32_t)));
    free(reply);
    return values;
}

void MaximizeLock::keepX11StartMaximized()
{
    // mutter 45 to 48 maximise a window that is mapped maximised only once its frame, which a
    // client of their own draws, has been reparented, and then not until the window is next moved
    // or resized: when the frame comes before the window is placed, the window is shown at its
    // size and the state published without maximising (mutter 49 lays it out at the reparent).
    // Asked again once the window is mapped, as a pager asks, mutter maximises it at once. Only
    // until the window manager has laid it out maximised: a restore after that is the user's.
    if (m_laidOutMaximized)
        return;
    constexpr std::uint32_t NormalState = 1;
    const std::vector<std::uint32_t> mapped = x11Atoms(m_atoms.mapState, m_atoms.mapState);
    if (mapped.empty() || mapped.front() != NormalState)
        return;
    const std::vector<std::uint32_t> states = x11Atoms(m_atoms.state, XCB_ATOM_ATOM);
    if (contains(states, m_atoms.maximizedVertically) &&
        contains(states, m_atoms.maximizedHorizontally))
        return;
    xcb_connection_t *connection = x11Connection();
    askWindowManager(connection, xcb_window_t(m_window->internalWinId()), m_atoms.state,
                     {1 /* add */, m_atoms.maximizedVertically, m_atoms.maximizedHorizontally, 1});
    xcb_flush(connection);
}

void MaximizeLock::undoX11States()
{
    const std::vector<std::uint32_t> states = x11Atoms(m_atoms.state, XCB_ATOM_ATOM);
    // In this order, which puts the two directions of maximising side by side.
    const std::array refused{m_atoms.maximizedVertically, m_atoms.maximizedHorizontally,
                             m_atoms.fullscreen};
    std::vector<xcb_atom_t> found;
    std::copy_if(refused.begin(), refused.end(), std::back_inserter(found),
                 [&states](xcb_atom_t atom) { return contains(states, atom); });
    // The window manager owns the state: ask it, as a pager would, to drop them, two to a
    // request as the request allows. Both directions of a maximised window go together, or the
    // window manager lays the window out stretched in one direction on its way back.
    xcb_connection_t *connection = x11Connection();
    const xcb_window_t window = xcb_window_t(m_window->internalWinId());
    for (std::size_t i = 0; i < found.size(); i += 2) {
        const xcb_atom_t second = i + 1 < found.size() ? found[i + 1] : xcb_atom_t(XCB_ATOM_NONE);
        askWindowManager(connection, window, m_atoms.state, {0 /* remove */, found[i], second, 1});
    }
    xcb_flush(connection);
}

void MaximizeLock::offerX11Maximize(bool offered)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || offered == m_maximizeOffered)
        return;
    m_maximizeOffered = offered;
    // mutter and metacity publish a change of the maximising function in their allowed actions
    // (and their title bar) only together with a change of another function: with it taken
    // back, minimising goes away too until the window manager has published that, or for a
    // moment with one that does not.
    writeX11Functions(MotifMaximizeFunction, offered, offered ? 0 : MotifMinimizeFunction);
    if (offered)
        return;
    m_minimizeAway = true;
    QTimer::singleShot(PublishWait, this, &MaximizeLock::returnX11Minimize);
}

void MaximizeLock::returnX11Minimize()
{
    if (!m_minimizeAway)
        return;
    m_minimizeAway = false;
    writeX11Functions(MotifMinimizeFunction, true);
}

void MaximizeLock::writeX11Functions(std::uint32_t functions, bool allowed,
                                     std::uint32_t removedForNow)
{
    xcb_connection_t *connection = x11Connection();
    // Qt wrote the hints as the window was created, and writes them again only when its flags
    // change; changed here, they stay as written. Creating the window now, before it is shown,
    // is what showing it would do.
    const xcb_window_t window = xcb_window_t(m_window->winId());
    const xcb_atom_t hints = m_atoms.motifHints;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, hints, hints, 0, MotifHintFields),
        nullptr);
    if (!reply)
        return;
    if (xcb_get_property_value_length(reply) == MotifHintFields * int(sizeof(std::uint32_t))) {
        std::array<std::uint32_t, MotifHintFields> fields{};
        std::copy_n(static_cast<const std::uint32_t *>(xcb_get_property_value(reply)),
                    MotifHintFields, fields.begin());
        // The functions field lists what the window allows once its flag is set; without the
        // flag, everything is.
        if (fields[0] & MotifFunctions) {
            if (allowed)
                fields[1] |= functions;
            else
                fields[1] &= ~functions;
            fields[1] &= ~removedForNow;
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, hints, hints, 32,
                                MotifHintFields, fields.data());
            xcb_flush(connection);
        }
    }
    free(reply);
}
