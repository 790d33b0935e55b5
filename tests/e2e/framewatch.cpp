// How long a window stays at another size than it has now, as its window manager's frame and
// the window itself are configured: for the end-to-end tests of maximise requests that must be
// undone at once.
//
// Usage: vantrel-framewatch WINDOW-ID SECONDS
// Prints "ready CLIENT FRAME" once it listens (sizes as WIDTHxHEIGHT), then, when both are back
// at those sizes after a change, "back changed MS large MS asked MS events N" (MS after ready
// the first size differed, for how long either stayed different, and when after the change the
// window asked the window manager to drop a state, "none" if it did not) and ends with 0. With no
// change within SECONDS it prints "unchanged" and ends with 0; with a change but not back, "not
// back" and the sizes last seen, and ends with 1.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace {

struct Size
{
    int width = 0;
    int height = 0;
    bool operator==(const Size &) const = default;
};

std::string text(Size size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

Size sizeOf(xcb_connection_t *connection, xcb_window_t window)
{
    const Owned<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    return reply ? Size{reply->width, reply->height} : Size{};
}

// The window manager's frame: the window's ancestor that is a child of the root; the window
// itself when no window manager reparents it.
xcb_window_t frameOf(xcb_connection_t *connection, xcb_window_t window)
{
    for (;;) {
        const Owned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
            &std::free);
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantrel-framewatch WINDOW-ID SECONDS\n");
        return 2;
    }
    const auto client = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    const std::chrono::milliseconds limit(std::atoi(argv[2]) * 1000);
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owned(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    xcb_connection_t *connection = owned.get();
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "vantrel-framewatch: no display\n");
        return 2;
    }
    xcb_window_t frame = frameOf(connection, client);
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const std::uint32_t clientMask = mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, client, XCB_CW_EVENT_MASK, &clientMask);
    if (frame != client)
        xcb_change_window_attributes(connection, frame, XCB_CW_EVENT_MASK, &mask);
    // A program asks the window manager to change its state with a message sent to the root,
    // which every client listening there for changes of its children sees too.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootMask);
    const Owned<xcb_intern_atom_reply_t> netWmState(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 13, "_NET_WM_STATE"),
                              nullptr),
        &std::free);
    if (!netWmState)
        return 2;
    // Read after listening: a change in between is then seen as an event.
    const Size clientBefore = sizeOf(connection, client);
    const Size frameBefore = sizeOf(connection, frame);
    Size clientNow = clientBefore;
    Size frameNow = frameBefore;
    std::printf("ready %s %s\n", text(clientBefore).c_str(), text(frameBefore).c_str());
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point ready = Clock::now();
    Clock::time_point changed;
    Clock::time_point asked;
    bool askedSeen = false;
    bool differs = false;
    int events = 0;
    const auto since = [](Clock::time_point from, Clock::time_point to) {
        return long(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
    };
    // Polled, so that the limit holds when nothing happens; a millisecond apart keeps the
    // figures to the millisecond.
    while (Clock::now() - ready < limit) {
        const Owned<xcb_generic_event_t> event(xcb_poll_for_event(connection), &std::free);
        if (!event) {
            if (xcb_connection_has_error(connection))
                return 2;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const Clock::time_point at = Clock::now();
        const int type = event->response_type & ~0x80;
        const char *what = "frame";
        if (type == XCB_PROPERTY_NOTIFY) {
            // When the window manager sets or drops a state, for the log only: from then on the
            // window can see it.
            if (reinterpret_cast<const xcb_property_notify_event_t *>(event.get())->atom ==
                netWmState->atom)
                std::fprintf(stderr, "%ld ms: state changed\n", since(ready, at));
            continue;
        }
        if (type == XCB_CLIENT_MESSAGE) {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event.get());
            // The window's own first request to drop a state.
            if (!askedSeen && message->window == client && message->type == netWmState->atom &&
                message->data.data32[0] == 0) {
                asked = at;
                askedSeen = true;
                std::fprintf(stderr, "%ld ms: asked to drop a state\n", since(ready, at));
            }
            continue;
        }
        if (type == XCB_REPARENT_NOTIFY &&
            reinterpret_cast<const xcb_reparent_notify_event_t *>(event.get())->window == client) {
            // A window manager may take the frame away for fullscreen (metacity) and give it a
            // new one afterwards.
            frame = frameOf(connection, client);
            if (frame != client)
                xcb_change_window_attributes(connection, frame, XCB_CW_EVENT_MASK, &mask);
            frameNow = sizeOf(connection, frame);
            what = "new frame";
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto *configure =
                reinterpret_cast<const xcb_configure_notify_event_t *>(event.get());
            const Size size{configure->width, configure->height};
            if (configure->event != configure->window)
                continue; // seen from the root as well
            if (configure->window == client) {
                clientNow = size;
                what = "client";
            } else if (configure->window == frame) {
                frameNow = size;
            } else {
                continue;
            }
        } else {
            continue;
        }
        ++events;
        // Each change on stderr, for a person reading a failure.
        std::fprintf(stderr, "%ld ms: %s %s\n", since(ready, at), what,
                     text(std::string_view(what) == "client" ? clientNow : frameNow).c_str());
        const bool back = clientNow == clientBefore && frameNow == frameBefore;
        if (!differs && !back) {
            differs = true;
            changed = at;
        } else if (differs && back) {
            const std::string askedAfter =
                askedSeen ? std::to_string(since(changed, asked)) : std::string("none");
            std::printf("back changed %ld large %ld asked %s events %d\n", since(ready, changed),
                        since(changed, at), askedAfter.c_str(), events);
            return 0;
        }
    }
    if (!differs) {
        std::printf("unchanged\n");
        return 0;
    }
    std::printf("not back after %ld ms: client %s frame %s\n", since(ready, Clock::now()),
                text(clientNow).c_str(), text(frameNow).c_str());
    return 1;
}
