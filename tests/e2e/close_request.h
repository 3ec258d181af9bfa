#pragma once
// The close request a window manager sends when the user closes a window (Alt+F4, the
// task bar): WM_DELETE_WINDOW. Kept apart from the tests, as Xlib's macros clash with
// GoogleTest's names.

namespace e2e {

// window: the X window id on $DISPLAY. False when the display cannot be opened.
bool SendCloseRequest(unsigned long window);

}  // namespace e2e
