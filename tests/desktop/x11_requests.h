// Window-manager requests the desktop tests send to a window through X11, kept apart from the X11 headers.
#pragma once

#include <chrono>

namespace x11test {
// How long a desktop test waits for the X server and its window to answer. A wait ends as soon as the
// answer is there; the bound only matters when a test fails, and test processes running side by side on a
// busy machine can take seconds for a round trip.
constexpr std::chrono::seconds kWaitLimit{20};
}  // namespace x11test

namespace x11test {
// Sends WM_DELETE_WINDOW, as a window manager does when the user clicks the close box; false without a
// display.
bool sendCloseRequest(unsigned long window);
}  // namespace x11test

namespace x11test {
// Moves the pointer to (x, y) window pixels, as the X server reports a motion.
bool sendPointerMove(unsigned long window, int x, int y);
// Presses or releases a button (1 left, 2 middle, 3 right) at (x, y) window pixels.
bool sendButton(unsigned long window, int button, bool press, int x, int y);
}  // namespace x11test

namespace x11test {
// Presses or releases the key of an X keysym name ("a", "BackSpace", "F11").
bool sendKey(unsigned long window, const char* keysymName, bool press);
}  // namespace x11test

#include <string>

namespace x11test {
// Asks the owner of the selection ("CLIPBOARD") for the target ("image/png", "TARGETS") as a separate X
// client would. True when the owner answered within kWaitLimit; *out gets the bytes ("" for a refusal);
// TARGETS comes back as the atom names joined by spaces.
bool readSelection(const char* selection, const char* target, std::string* out);
}  // namespace x11test

namespace x11test {
// Tests run as parallel processes on one X server, which has one clipboard: a test that owns or reads it
// holds this lock (a file lock in the build folder) for its whole duration.
class ClipboardLock {
public:
    ClipboardLock();
    ~ClipboardLock();
    ClipboardLock(const ClipboardLock&) = delete;
    ClipboardLock& operator=(const ClipboardLock&) = delete;

private:
    int _fd = -1;
};
}  // namespace x11test

namespace x11test {
// Asks the owner of the selection for the target from a window that is destroyed right after the request,
// so the owner's answer goes to a window that no longer exists.
bool requestSelectionAndVanish(const char* selection, const char* target);

// Installs a counting Xlib error handler for the whole process, as a program or GLFW would; the previous
// one comes back when the probe goes.
class ErrorHandlerProbe {
public:
    ErrorHandlerProbe();
    ~ErrorHandlerProbe();
    ErrorHandlerProbe(const ErrorHandlerProbe&) = delete;
    ErrorHandlerProbe& operator=(const ErrorHandlerProbe&) = delete;
    // Whether the process's handler is still this probe's.
    bool stillInstalled() const;
    // X errors that reached the handler.
    int errors() const;

private:
    void* _previous = nullptr;
};
}  // namespace x11test
