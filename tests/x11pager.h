#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

// A test's own view of a window from outside, as wmctrl, xprop and xev have it on an X server:
// it asks the window manager for states as wmctrl does, reads the window's properties by their
// names, and remembers the states the window manager gave the window since it began to watch.
// Made after the window's lock, so that it reads each change of the states before the lock
// answers it (the filter installed last is asked first).
class X11Pager : private QAbstractNativeEventFilter
{
public:
    explicit X11Pager(const QWidget *window)
        : m_connection(qApp->nativeInterface<QNativeInterface::QX11Application>()->connection()),
          m_window(xcb_window_t(window->winId()))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~X11Pager() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    X11Pager(const X11Pager &) = delete;
    X11Pager &operator=(const X11Pager &) = delete;

    // As `wmctrl -r WINDOW -b add,STATE[,STATE]` (or remove) asks the window manager.
    void ask(bool add, const QByteArrayList &states)
    {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = m_window;
        request.type = atom("_NET_WM_STATE");
        request.data.data32[0] = add ? 1 : 0;
        request.data.data32[1] = atom(states.value(0));
        request.data.data32[2] =
            states.size() > 1 ? atom(states.value(1)) : std::uint32_t(XCB_ATOM_NONE);
        xcb_send_event(m_connection, 0, root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&request));
        xcb_flush(m_connection);
    }

    // The names in one of the window's atom lists (_NET_WM_STATE, _NET_WM_ALLOWED_ACTIONS).
    QByteArrayList names(const char *property) const
    {
        QByteArrayList read;
        for (const std::uint32_t value : values(m_window, property, XCB_ATOM_ATOM))
            read << name(value);
        return read;
    }
    // ICCCM's state of the window: 1 shown, 3 iconic; none before the window manager maps it.
    std::optional<std::uint32_t> mapState() const
    {
        const std::vector<std::uint32_t> read = values(m_window, "WM_STATE", atom("WM_STATE"));
        return read.empty() ? std::nullopt : std::optional(read.front());
    }
    // The functions the window's Motif hints allow, when they name them.
    std::optional<std::uint32_t> motifFunctions() const
    {
        const std::vector<std::uint32_t> read =
            values(m_window, "_MOTIF_WM_HINTS", atom("_MOTIF_WM_HINTS"));
        constexpr std::uint32_t FunctionsNamed = 1;
        if (read.size() < 2 || !(read[0] & FunctionsNamed))
            return std::nullopt;
        return read[1];
    }
    // The window manager's name, as it states it on its check window.
    QByteArray windowManagerName() const
    {
        const std::vector<std::uint32_t> check =
            values(root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
        if (check.empty())
            return {};
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, check.front(), atom("_NET_WM_NAME"),
                             atom("UTF8_STRING"), 0, 64),
            nullptr);
        QByteArray name;
        if (reply)
            name = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                              xcb_get_property_value_length(reply));
        free(reply);
        return name;
    }
    // Every state the window manager has given the window since the pager was made or forgot.
    const QByteArrayList &statesSeen() const { return m_seen; }
    void forget() { m_seen.clear(); }

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (eventType != "xcb_generic_event_t" ||
            (event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *changed = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (changed->window == m_window && changed->atom == atom("_NET_WM_STATE")) {
            for (const QByteArray &state : names("_NET_WM_STATE")) {
                if (!m_seen.contains(state))
                    m_seen << state;
            }
        }
        return false;
    }

    xcb_window_t root() const
    {
        return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    std::uint32_t atom(const QByteArray &name) const
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, std::uint16_t(name.size()), name.constData()),
            nullptr);
        const std::uint32_t atom = reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }
    QByteArray name(std::uint32_t atom) const
    {
        xcb_get_atom_name_reply_t *reply =
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr);
        QByteArray read;
        if (reply)
            read = QByteArray(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        free(reply);
        return read;
    }
    std::vector<std::uint32_t> values(xcb_window_t window, const char *property,
                                      std::uint32_t type) const
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, atom(property), type, 0, 32),
            nullptr);
        if (!reply)
            return {};
        const auto *read = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        std::vector<std::uint32_t> values(read, read + xcb_get_property_value_length(reply) /
                                                           int(sizeof(std::uint32_t)));
        free(reply);
        return values;
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_window;
    QByteArrayList m_seen;
};
