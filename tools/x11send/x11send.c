/* Sends a window a close request (WM_DELETE_WINDOW) or drops files on it (XDND), as a window manager or a
 * file manager would. Usage:
 *   x11send close WINDOW
 *   x11send drop WINDOW PATH...
 * WINDOW is an X window id (decimal or 0x hexadecimal). Exit status 0 when the request was delivered (for a
 * drop: the target asked for the data), 1 otherwise. Every wait is bounded. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

/* Protocol version placed in the top byte of XdndEnter's data.l[1], so 5 becomes 0x05000000. */
#define XDND_VERSION 5
/* One deadline covers the whole drop exchange, not each single event. */
#define WAIT_MILLISECONDS 5000

/* Returning 0 makes X errors, such as a bad window id, be ignored instead of reaching Xlib's
   default handler, which exits the process. */
static int ignore_error(Display *display, XErrorEvent *event) {
    (void)display;
    (void)event;
    return 0;
}

static long now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    /* For example, 12 s and 345678901 ns give 12345 ms. */
    return (long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

/* Waits for the next event until the deadline; 0 when it passed. */
static int next_event(Display *display, XEvent *event, long deadline) {
    for (;;) {
        if (XPending(display)) {
            XNextEvent(display, event);
            return 1;
        }
        /* Remaining time is recomputed on every pass, so an interrupted or early-waking select
           never extends the deadline. */
        long left = deadline - now_ms();
        if (left <= 0) return 0;
        int fd = ConnectionNumber(display);
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        /* For example, 2500 ms left gives {2, 500000}. */
        struct timeval tv = {left / 1000, (left % 1000) * 1000};
        /* On timeout or readable data the loop goes round again: XPending reads what arrived, or
           the deadline check returns 0. */
        if (select(fd + 1, &set, NULL, NULL, &tv) < 0 && errno != EINTR) return 0;
    }
}

static int send_close(Display *display, Window window) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    /* Passing False creates the atom if the server does not have it yet. */
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    /* NoEventMask delivers the event to the window's creating client; a nonzero status only means
       the event could be converted and sent, not that the target acted on it. */
    Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    /* Round trip so the request reaches the server before the display is closed. */
    XSync(display, False);
    return sent ? 0 : 1;
}

/* l0 to l4 fill data.l[0..4] in order; the target is both the recipient and the event's window
   field. */
static void send_xdnd(Display *display, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display, target, False, NoEventMask, &event);
    /* Flush without a round trip; replies are read later through next_event. */
    XFlush(display);
}

/* Appends "file://" + path + CRLF, percent-encoding what a URI may not hold. */
static void append_uri(char **list, size_t *length, const char *path) {
    static const char hex[] = "0123456789ABCDEF";
    size_t need = *length + strlen("file://") + strlen(path) * 3 + 3;
    char *grown = realloc(*list, need);
    if (!grown) exit(1);
    *list = grown;
    size_t at = *length;
    at += (size_t)sprintf(grown + at, "file://");
    for (const unsigned char *p = (const unsigned char *)path; *p; ++p) {
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') || strchr("/-_.~", *p)) {
            grown[at++] = (char)*p;
        } else {
            grown[at++] = '%';
            /* High nibble then low nibble, so a space (0x20) becomes "%20". */
            grown[at++] = hex[*p >> 4];
            grown[at++] = hex[*p & 15];
        }
    }
    grown[at++] = '\r';
    grown[at++] = '\n';
    /* The NUL is not counted in length, so the next append overwrites it and the property gets no
       terminator. */
    grown[at] = '\0';
    *length = at;
}

static int send_drop(Display *display, Window target, int count, char **paths) {
    Atom XdndSelection = XInternAtom(display, "XdndSelection", False);
    Atom XdndEnter = XInternAtom(display, "XdndEnter", False);
    Atom XdndPosition = XInternAtom(display, "XdndPosition", False);
    Atom XdndStatus = XInternAtom(display, "XdndStatus", False);
    Atom XdndDrop = XInternAtom(display, "XdndDrop", False);
    Atom XdndLeave = XInternAtom(display, "XdndLeave", False);
    Atom XdndFinished = XInternAtom(display, "XdndFinished", False);
    Atom XdndActionCopy = XInternAtom(display, "XdndActionCopy", False);
    Atom uriList = XInternAtom(display, "text/uri-list", False);

    char *list = NULL;
    size_t length = 0;
    for (int i = 0; i < count; ++i) append_uri(&list, &length, paths[i]);

    /* The drag source: an unmapped window of ours that owns the drag selection. */
    Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, source, PropertyChangeMask);
    /* Owning XdndSelection makes the target's request for the data arrive here as a
       SelectionRequest. */
    XSetSelectionOwner(display, XdndSelection, source, CurrentTime);

    /* Aim at the middle of the target, in root coordinates. */
    XWindowAttributes attributes;
    int rootX = 0, rootY = 0;
    Window child;
    /* If the attributes cannot be read, the position stays at the root origin (0, 0). */
    if (XGetWindowAttributes(display, target, &attributes))
        XTranslateCoordinates(display, target, DefaultRootWindow(display), attributes.width / 2,
                              attributes.height / 2, &rootX, &rootY, &child);

    send_xdnd(display, target, XdndEnter, (long)source, (long)XDND_VERSION << 24, (long)uriList, None, None);
    /* X goes in the high 16 bits and Y in the low 16 bits, so (100, 50) becomes 0x00640032. */
    send_xdnd(display, target, XdndPosition, (long)source, 0, ((long)rootX << 16) | (rootY & 0xFFFF), CurrentTime,
              (long)XdndActionCopy);

    int delivered = 0, dropped = 0, accepted = 0;
    long deadline = now_ms() + WAIT_MILLISECONDS;
    XEvent event;
    while (next_event(display, &event, deadline)) {
        /* Only the first XdndStatus before the drop counts; any later status is ignored once
           dropped is set. */
        if (event.type == ClientMessage && event.xclient.message_type == XdndStatus && !dropped) {
            /* Bit 0 of data.l[1] is the accept flag. On rejection the wait ends and XdndLeave is
               sent below. */
            accepted = (int)(event.xclient.data.l[1] & 1);
            if (!accepted) break;
            send_xdnd(display, target, XdndDrop, (long)source, 0, CurrentTime, 0, 0);
            dropped = 1;
        } else if (event.type == SelectionRequest) {
            XSelectionRequestEvent *request = &event.xselectionrequest;
            XEvent reply;
            memset(&reply, 0, sizeof reply);
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = request->requestor;
            reply.xselection.selection = request->selection;
            reply.xselection.target = request->target;
            reply.xselection.time = request->time;
            reply.xselection.property = None;
            /* Only a text/uri-list request that names a property gets the list; any other target
               is answered with property None, which refuses it. */
            if (request->target == uriList && request->property != None) {
                XChangeProperty(display, request->requestor, request->property, uriList, 8, PropModeReplace,
                                (const unsigned char *)list, (int)length);
                reply.xselection.property = request->property;
                /* Handing over the data, not receiving XdndFinished, is what decides the exit
                   status. */
                delivered = 1;
            }
            XSendEvent(display, request->requestor, False, NoEventMask, &reply);
            XFlush(display);
        } else if (event.type == ClientMessage && event.xclient.message_type == XdndFinished) {
            /* XdndFinished ends the wait early; without it the loop runs until the deadline. */
            break;
        }
    }
    /* XdndLeave is sent only when no drop went out, which cancels the drag after a rejection or a
       timeout. */
    if (!dropped) send_xdnd(display, target, XdndLeave, (long)source, 0, 0, 0, 0);
    XSync(display, False);
    XDestroyWindow(display, source);
    free(list);
    return delivered ? 0 : 1;
}

int main(int argc, char **argv) {
    if (argc < 3 || (strcmp(argv[1], "close") != 0 && strcmp(argv[1], "drop") != 0) ||
        (strcmp(argv[1], "drop") == 0 && argc < 4)) {
        fprintf(stderr, "usage: x11send close WINDOW | x11send drop WINDOW PATH...\n");
        return 1;
    }
    char *end = NULL;
    /* Base 0 accepts decimal, 0x hexadecimal and leading-0 octal. */
    unsigned long window = strtoul(argv[2], &end, 0);
    /* Rejects trailing characters and 0, which is None and not a window. */
    if (!end || *end != '\0' || window == 0) {
        fprintf(stderr, "x11send: not a window id: %s\n", argv[2]);
        return 1;
    }
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "x11send: no X display\n");
        return 1;
    }
    /* Installed only once the display is open, so errors about the target are swallowed and the
       result comes from return values alone. */
    XSetErrorHandler(ignore_error);
    int status = strcmp(argv[1], "close") == 0 ? send_close(display, (Window)window)
                                               : send_drop(display, (Window)window, argc - 3, argv + 3);
    XCloseDisplay(display);
    return status;
}
