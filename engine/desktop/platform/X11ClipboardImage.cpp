// Owns the X11 CLIPBOARD selection with a PNG image, served from a worker thread with its own X connection.
#include "platform/X11ClipboardImage.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace cocos2d {
namespace detail {

namespace {

// The worker talks XCB, not Xlib: XCB hands each connection's errors to that connection as events, while
// Xlib has one error handler for the whole process, which GLFW sets and resets on the main thread. A paste
// requestor may vanish before the answer reaches it; the error that causes stays on the worker's connection
// and is dropped there.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_window_t selectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    return owner;
}

struct Atoms {
    xcb_atom_t clipboard, targets, png;
};

// Answers one paste request: the offered types, the image, or a refusal.
void answer(xcb_connection_t* connection, const xcb_selection_request_event_t& request, const Atoms& atoms,
            const std::string& png, size_t maxBytes) {
    // Obsolete clients name no property: the target is used instead.
    const xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
    xcb_selection_notify_event_t reply = {};
    reply.response_type = XCB_SELECTION_NOTIFY;
    reply.time = request.time;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.property = XCB_ATOM_NONE;
    if (request.target == atoms.targets) {
        const xcb_atom_t offered[] = {atoms.targets, atoms.png};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                            2, offered);
        reply.property = property;
    } else if (request.target == atoms.png && png.size() <= maxBytes) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, atoms.png, 8,
                            static_cast<uint32_t>(png.size()), png.data());
        reply.property = property;
    }
    // The protocol's events are 32 bytes; XCB copies that many from the pointer it is given.
    char event[32] = {};
    static_assert(sizeof reply <= sizeof event, "a selection notify event fits an X event");
    std::memcpy(event, &reply, sizeof reply);
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event);
    xcb_flush(connection);
}

}  // namespace

struct X11ClipboardImage::Worker {
    std::string png;
    int wake[2] = {-1, -1};
    // Kept here, not in offer(), so it outlives the worker's set_value.
    std::promise<bool> started;
    std::thread thread;

    ~Worker() {
        if (wake[0] >= 0) ::close(wake[0]);
        if (wake[1] >= 0) ::close(wake[1]);
    }

    void run() {
        int screenNumber = 0;
        xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            started.set_value(false);
            return;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        if (screens.rem == 0) {
            xcb_disconnect(connection);
            started.set_value(false);
            return;
        }
        const xcb_window_t window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const Atoms atoms = {internAtom(connection, "CLIPBOARD"), internAtom(connection, "TARGETS"),
                             internAtom(connection, "image/png")};
        xcb_set_selection_owner(connection, window, atoms.clipboard, XCB_CURRENT_TIME);
        const bool owned = selectionOwner(connection, atoms.clipboard) == window;
        started.set_value(owned);

        // Without incremental transfer the image must fit one request (the length is counted in 4 bytes).
        const size_t maxBytes = static_cast<size_t>(xcb_get_maximum_request_length(connection)) * 4 - 1024;

        bool serving = owned;
        while (serving) {
            while (serving) {
                xcb_generic_event_t* event = xcb_poll_for_event(connection);
                if (!event) break;
                // Errors (response type 0) are those of answers whose requestor went away: nothing to do.
                const uint8_t type = event->response_type & 0x7f;
                if (type == XCB_SELECTION_CLEAR) {
                    if (reinterpret_cast<xcb_selection_clear_event_t*>(event)->selection == atoms.clipboard)
                        serving = false;
                } else if (type == XCB_SELECTION_REQUEST) {
                    answer(connection, *reinterpret_cast<xcb_selection_request_event_t*>(event), atoms, png,
                           maxBytes);
                }
                std::free(event);
            }
            if (!serving || xcb_connection_has_error(connection)) break;
            pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {wake[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents != 0) serving = false;
        }
        xcb_destroy_window(connection, window);
        xcb_disconnect(connection);
    }
};

X11ClipboardImage::X11ClipboardImage() = default;

X11ClipboardImage::~X11ClipboardImage() {
    stop();
}

void X11ClipboardImage::stop() {
    if (!_worker) return;
    if (_worker->thread.joinable()) {
        const char byte = 0;
        (void)!::write(_worker->wake[1], &byte, 1);
        _worker->thread.join();
    }
    _worker.reset();
}

bool X11ClipboardImage::offer(std::string png) {
    stop();
    if (png.empty()) return false;
    auto worker = std::make_unique<Worker>();
    worker->png = std::move(png);
    if (::pipe2(worker->wake, O_CLOEXEC) != 0) return false;
    std::future<bool> owned = worker->started.get_future();
    Worker* raw = worker.get();
    worker->thread = std::thread([raw] { raw->run(); });
    _worker = std::move(worker);
    // The worker answers once it holds the selection (or failed to), which takes one round trip to the
    // server.
    return owned.get();
}

bool X11ClipboardImage::releaseSelection() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_atom_t clipboard = internAtom(connection, "CLIPBOARD");
    if (clipboard != XCB_ATOM_NONE)
        xcb_set_selection_owner(connection, XCB_WINDOW_NONE, clipboard, XCB_CURRENT_TIME);
    // The owner query is a round trip, so the release has reached the server when this returns.
    const bool released =
        clipboard != XCB_ATOM_NONE && selectionOwner(connection, clipboard) == XCB_WINDOW_NONE;
    xcb_disconnect(connection);
    return released;
}

}  // namespace detail
}  // namespace cocos2d
