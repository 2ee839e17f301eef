// Window-manager requests the desktop tests send to a window through X11, kept apart from the X11 headers.
#pragma once

namespace x11test {
// Sends WM_DELETE_WINDOW, as a window manager does when the user clicks the close box; false without a
// display.
bool sendCloseRequest(unsigned long window);
}  // namespace x11test
