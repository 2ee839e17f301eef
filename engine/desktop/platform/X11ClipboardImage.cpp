// Owns the X11 CLIPBOARD selection with a PNG image, served from a worker thread with its own X connection.
#include "platform/X11ClipboardImage.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <future>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace cocos2d {
namespace detail {

namespace {
// A requestor may vanish before the answer reaches it; the default handler would end the process for that.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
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
        Display* display = XOpenDisplay(nullptr);
        if (!display) {
            started.set_value(false);
            return;
        }
        XSetErrorHandler(ignoreXError);
        Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
        const Atom targets = XInternAtom(display, "TARGETS", False);
        const Atom pngType = XInternAtom(display, "image/png", False);
        XSetSelectionOwner(display, clipboard, window, CurrentTime);
        const bool owned = XGetSelectionOwner(display, clipboard) == window;
        started.set_value(owned);

        // Without incremental transfer the image must fit one request.
        long maxRequest = XExtendedMaxRequestSize(display);
        if (maxRequest == 0) maxRequest = XMaxRequestSize(display);
        const size_t maxBytes = static_cast<size_t>(maxRequest) * 4 - 1024;

        bool serving = owned;
        while (serving) {
            while (serving && XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == SelectionClear && event.xselectionclear.selection == clipboard) {
                    serving = false;
                } else if (event.type == SelectionRequest) {
                    const XSelectionRequestEvent& request = event.xselectionrequest;
                    // Obsolete clients name no property: the target is used instead.
                    const Atom property = request.property != None ? request.property : request.target;
                    XSelectionEvent reply = {};
                    reply.type = SelectionNotify;
                    reply.requestor = request.requestor;
                    reply.selection = request.selection;
                    reply.target = request.target;
                    reply.time = request.time;
                    reply.property = None;
                    if (request.target == targets) {
                        Atom offered[] = {targets, pngType};
                        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                        reinterpret_cast<unsigned char*>(offered), 2);
                        reply.property = property;
                    } else if (request.target == pngType && png.size() <= maxBytes) {
                        XChangeProperty(display, request.requestor, property, pngType, 8, PropModeReplace,
                                        reinterpret_cast<const unsigned char*>(png.data()),
                                        static_cast<int>(png.size()));
                        reply.property = property;
                    }
                    XSetErrorHandler(ignoreXError);
                    XSendEvent(display, request.requestor, False, NoEventMask,
                               reinterpret_cast<XEvent*>(&reply));
                    XSync(display, False);
                }
            }
            if (!serving) break;
            pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents != 0) serving = false;
        }
        XDestroyWindow(display, window);
        XCloseDisplay(display);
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

}  // namespace detail
}  // namespace cocos2d
