#include "x11windowmanager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

// The Motif hints' fields and the function bits of minimising and maximising, as window
// managers read them.
constexpr int MotifHintFields = 5;
constexpr std::uint32_t MotifFunctions = 1;
constexpr std::uint32_t MotifMinimizeFunction = 1U << 3;
constexpr std::uint32_t MotifMaximizeFunction = 1U << 4;

// How long minimising stays away from the hints when the window manager publishes no allowed
// actions after maximising is taken back (xfwm4).
constexpr int PublishWait = 1000;

// A request's action on _NET_WM_STATE, and its source: an application (1), as pagers ask too.
constexpr std::uint32_t RemoveState = 0;
constexpr std::uint32_t AddState = 1;
constexpr std::uint32_t FromApplication = 1;

// ICCCM's WM_STATE of a window the window manager shows.
constexpr std::uint32_t NormalState = 1;

xcb_connection_t *connection()
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template <typename Atoms> Atoms internAtoms(xcb_connection_t *connection)
{
    // Each name beside the field it fills, asked for in one round trip.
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

bool contains(const std::vector<std::uint32_t> &atoms, std::uint32_t atom)
{
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

} // namespace

bool X11WindowManager::isRunning()
{
    return connection() != nullptr;
}

X11WindowManager::X11WindowManager(QWidget *window, QObject *parent)
    : QObject(parent), m_window(window), m_atoms(internAtoms<Atoms>(connection()))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11WindowManager::~X11WindowManager()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool X11WindowManager::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !m_window->internalWinId())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *changed = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (changed->window != xcb_window_t(m_window->internalWinId()))
        return false;
    if (changed->atom == m_atoms.state)
        emit statesChanged();
    else if (changed->atom == m_atoms.mapState)
        emit mappingChanged();
    else if (changed->atom == m_atoms.allowedActions && m_minimizeAway)
        returnMinimize();
    return false;
}

std::vector<std::uint32_t> X11WindowManager::property(std::uint32_t name, std::uint32_t type) const
{
    xcb_connection_t *x11 = connection();
    const xcb_window_t window = xcb_window_t(m_window->internalWinId());
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(x11, xcb_get_property(x11, 0, window, name, type, 0, 32), nullptr);
    if (!reply)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
    std::vector<std::uint32_t> read(values, values + xcb_get_property_value_length(reply) /
                                                         int(sizeof(std::uint32_t)));
    free(reply);
    return read;
}

bool X11WindowManager::hasMapped() const
{
    const std::vector<std::uint32_t> mapped = property(m_atoms.mapState, m_atoms.mapState);
    return !mapped.empty() && mapped.front() == NormalState;
}

X11WindowManager::States X11WindowManager::states() const
{
    const std::vector<std::uint32_t> atoms = property(m_atoms.state, XCB_ATOM_ATOM);
    States states;
    states.setFlag(State::MaximizedVertically, contains(atoms, m_atoms.maximizedVertically));
    states.setFlag(State::MaximizedHorizontally, contains(atoms, m_atoms.maximizedHorizontally));
    states.setFlag(State::Fullscreen, contains(atoms, m_atoms.fullscreen));
    return states;
}

void X11WindowManager::askAboutState(std::uint32_t action, std::uint32_t first,
                                     std::uint32_t second)
{
    // Through the root window, as pagers and applications ask the window manager, which owns
    // the state.
    xcb_connection_t *x11 = connection();
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(m_window->internalWinId());
    request.type = m_atoms.state;
    const std::array<std::uint32_t, 4> data{action, first, second, FromApplication};
    std::copy(data.begin(), data.end(), request.data.data32);
    xcb_send_event(x11, 0, xcb_setup_roots_iterator(xcb_get_setup(x11)).data->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(x11);
}

void X11WindowManager::askMaximized()
{
    askAboutState(AddState, m_atoms.maximizedVertically, m_atoms.maximizedHorizontally);
}

void X11WindowManager::dropStates(States states)
{
    // In this order, which puts the two directions of maximising side by side, two to a request
    // as the request allows: both directions of a maximised window go together, or the window
    // manager lays the window out stretched in one direction on its way back.
    const std::array<std::pair<State, std::uint32_t>, 3> watched{{
        {State::MaximizedVertically, m_atoms.maximizedVertically},
        {State::MaximizedHorizontally, m_atoms.maximizedHorizontally},
        {State::Fullscreen, m_atoms.fullscreen},
    }};
    std::vector<std::uint32_t> dropped;
    for (const auto &[state, atom] : watched) {
        if (states.testFlag(state))
            dropped.push_back(atom);
    }
    for (std::size_t i = 0; i < dropped.size(); i += 2)
        askAboutState(RemoveState, dropped[i],
                      i + 1 < dropped.size() ? dropped[i + 1] : std::uint32_t(XCB_ATOM_NONE));
}

void X11WindowManager::offerMaximize(bool offered)
{
    if (offered == m_maximizeOffered)
        return;
    m_maximizeOffered = offered;
    writeFunctions(MotifMaximizeFunction, offered, offered ? 0 : MotifMinimizeFunction);
    if (offered)
        return;
    m_minimizeAway = true;
    QTimer::singleShot(PublishWait, this, &X11WindowManager::returnMinimize);
}

void X11WindowManager::returnMinimize()
{
    if (!m_minimizeAway)
        return;
    m_minimizeAway = false;
    writeFunctions(MotifMinimizeFunction, true);
}

void X11WindowManager::writeFunctions(std::uint32_t functions, bool allowed,
                                      std::uint32_t removedForNow)
{
    xcb_connection_t *x11 = connection();
    // Qt wrote the hints as the window was created, and writes them again only when its flags
    // change; changed here, they stay as written. Creating the window now, before it is shown,
    // is what showing it would do.
    const xcb_window_t window = xcb_window_t(m_window->winId());
    const xcb_atom_t hints = m_atoms.motifHints;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        x11, xcb_get_property(x11, 0, window, hints, hints, 0, MotifHintFields), nullptr);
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
            xcb_change_property(x11, XCB_PROP_MODE_REPLACE, window, hints, hints, 32,
                                MotifHintFields, fields.data());
            xcb_flush(x11);
        }
    }
    free(reply);
}
