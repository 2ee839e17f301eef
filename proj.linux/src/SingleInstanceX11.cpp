// Raising the running instance's window through X11, after checking the window belongs to the lock holder.
#include "SingleInstance.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A window that vanished between the check and the request must not end this process.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The _NET_WM_PID of a window, 0 when it has none or is gone.
long windowPid(Display* display, Window window) {
    Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == 0) return 0;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return pid;
}

// Asks the window manager to activate the window, as a pager does; without one the raise below does it.
void requestActivation(Display* display, Window window) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // source: a pager-like tool acting for the user
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

}  // namespace

bool raiseRunningInstance(const SingleInstance::Holder& holder) {
    if (holder.pid <= 0 || holder.window == 0) return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    auto* previous = XSetErrorHandler(ignoreXError);

    const Window window = static_cast<Window>(holder.window);
    bool raised = false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && windowPid(display, window) == holder.pid) {
        // An iconified window is mapped again before it is raised.
        if (attributes.map_state != IsViewable) XMapWindow(display, window);
        requestActivation(display, window);
        XRaiseWindow(display, window);
        XSync(display, False);
        raised = true;
    }

    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return raised;
}
