// Window-manager requests the desktop tests send to a window through X11.
#include "x11_requests.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

#include <cstring>

namespace x11test {

// Each call opens its own connection to the display named by DISPLAY and closes it before
// returning, so no state is kept between requests. The result is false only when no display opens;
// true means the event was sent, not that the window acted on it.
bool sendCloseRequest(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // WM_PROTOCOLS as the message type, with the WM_DELETE_WINDOW atom in the first long, is the
    // close request a window manager sends. Format 32 makes the data read as longs.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask and no propagation, Xlib delivers a sent event to the client that
    // created the window, which is the program under test.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return true;
}

// The event is synthetic: the real pointer does not move. x_root and y_root stay 0 from the
// memset, and only x and y carry the window-relative position.
bool sendPointerMove(unsigned long window, int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xmotion.type = MotionNotify;
    event.xmotion.window = window;
    event.xmotion.root = DefaultRootWindow(display);
    event.xmotion.x = x;
    event.xmotion.y = y;
    event.xmotion.same_screen = True;
    // PointerMotionMask delivers the event only to clients that selected motion events on this
    // window.
    XSendEvent(display, window, False, PointerMotionMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return true;
}

bool sendButton(unsigned long window, int button, bool press, int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    // The same flag picks both the event type and the matching mask, so a press reaches clients
    // that selected ButtonPress and a release reaches those that selected ButtonRelease.
    event.xbutton.type = press ? ButtonPress : ButtonRelease;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.button = static_cast<unsigned int>(button);
    event.xbutton.same_screen = True;
    XSendEvent(display, window, False, press ? ButtonPressMask : ButtonReleaseMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return true;
}

// The keysym name is resolved against this server's keyboard map. The state field stays 0 from the
// memset, so no modifier is reported as held.
bool sendKey(unsigned long window, const char* keysymName, bool press) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    KeySym sym = XStringToKeysym(keysymName);
    // An unknown name gives NoSymbol, and a keysym that no key produces gives keycode 0. Both end
    // in false after the display is closed.
    KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (code == 0) {
        XCloseDisplay(display);
        return false;
    }
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xkey.type = press ? KeyPress : KeyRelease;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.keycode = code;
    event.xkey.same_screen = True;
    XSendEvent(display, window, False, press ? KeyPressMask : KeyReleaseMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return true;
}

// A hidden 1×1 window stands in as the requestor. The owner is asked to write the converted data
// into a property on that window, and the loop below polls for the SelectionNotify until
// kWaitLimit runs out. *out is cleared first, so it stays empty if no display opens.
bool readSelection(const char* selection, const char* target, std::string* out) {
    out->clear();
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom targetAtom = XInternAtom(display, target, False);
    // requestSelectionAndVanish uses the same property name, so both helpers address owners the
    // same way.
    const Atom property = XInternAtom(display, "HALVORA_TEST_SELECTION", False);
    XConvertSelection(display, XInternAtom(display, selection, False), targetAtom, property, window,
                      CurrentTime);
    XFlush(display);

    std::string result;
    bool answered = false;
    auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!answered && std::chrono::steady_clock::now() < deadline) {
        XEvent event;
        // This check does not block; a miss falls through to the 5 ms sleep. With a 20-second
        // limit, that is at most about 4000 polls.
        if (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
            answered = true;
            // A property of None means there was no owner or the owner refused. The call still
            // counts as answered, and *out ends up empty.
            if (event.xselection.property == None) break;
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // The length argument counts 32-bit units, so up to 256 MiB is read in a single call.
            // Passing True deletes the property after the read.
            XGetWindowProperty(display, window, property, 0, 64L * 1024 * 1024, True, AnyPropertyType, &type,
                               &format, &count, &after, &data);
            // For format 8, count is the number of bytes, which are copied as they are.
            if (data && format == 8) {
                result.assign(reinterpret_cast<const char*>(data), count);
            } else if (data && format == 32 && type == XA_ATOM) {
                const Atom* atoms = reinterpret_cast<const Atom*>(data);
                for (unsigned long i = 0; i < count; ++i) {
                    char* name = XGetAtomName(display, atoms[i]);
                    if (!result.empty()) result += ' ';
                    // An atom with no name is shown as "?", so the positions in the list still
                    // line up with the reply.
                    result += name ? name : "?";
                    if (name) XFree(name);
                }
            }
            if (data) XFree(data);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    *out = result;
    // The result is true whenever a SelectionNotify arrived in time, including a refusal.
    return answered;
}

// XSync returns only after the server has handled both the conversion request and the destroy. By
// return, the requestor window no longer exists. The result is false only when no display opens.
bool requestSelectionAndVanish(const char* selection, const char* target) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, XInternAtom(display, selection, False), XInternAtom(display, target, False),
                      XInternAtom(display, "HALVORA_TEST_SELECTION", False), window, CurrentTime);
    XDestroyWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

namespace {
// There is a single counter for the whole process. Every probe's constructor resets it, so probes
// that are alive at the same time share one count.
int g_probeErrors = 0;
// Xlib ignores the value an error handler returns. Counting the error is all this handler does.
int countError(Display*, XErrorEvent*) {
    ++g_probeErrors;
    return 0;
}
}  // namespace

ErrorHandlerProbe::ErrorHandlerProbe() {
    g_probeErrors = 0;
    // The handler that was installed before is stored so that the destructor can put it back.
    _previous = reinterpret_cast<void*>(XSetErrorHandler(countError));
}

ErrorHandlerProbe::~ErrorHandlerProbe() {
    // This reinstates the handler that was current at construction, whatever has been installed
    // since. Probes therefore have to end in the reverse order of their creation.
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(_previous));
}

bool ErrorHandlerProbe::stillInstalled() const {
    // Xlib only tells the handler by replacing it: put back whatever was there.
    XErrorHandler current = XSetErrorHandler(countError);
    XSetErrorHandler(current);
    return current == countError;
}

// This counts the errors seen since the most recent probe was constructed, not only this one's.
int ErrorHandlerProbe::errors() const {
    return g_probeErrors;
}

// mkdir's result is ignored, so a folder that already exists is fine. flock with LOCK_EX blocks
// until no other process holds the lock. If open fails, _fd stays negative and the constructor
// continues without the lock.
ClipboardLock::ClipboardLock() {
    const std::string folder = std::string(HALVORA_BINARY_DIR) + "/testhome";
    ::mkdir(folder.c_str(), 0755);
    _fd = ::open((folder + "/x-clipboard.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd >= 0) ::flock(_fd, LOCK_EX);
}

ClipboardLock::~ClipboardLock() {
    if (_fd >= 0) ::close(_fd);  // closing releases the lock
}

}  // namespace x11test
