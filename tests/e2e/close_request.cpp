/*
 * Opens a display connection of its own for one request, sends the window a WM_PROTOCOLS client
 * message carrying WM_DELETE_WINDOW, and closes the connection again.
 */
#include "e2e/close_request.h"

#include <X11/Xlib.h>

namespace e2e {

bool SendCloseRequest(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // A non-zero result means only that the event was sent, not that the window closed.
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    // Closing also flushes the queued event to the server.
    XCloseDisplay(display);
    return sent;
}

}  // namespace e2e
