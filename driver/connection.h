#ifndef DRIVER_CONNECTION_H
#define DRIVER_CONNECTION_H

// One connection to an X server, as a driver of another client needs it:
// finding the client's window, fake input through XTest, the window's image,
// and a window manager's close request.

#include <string>

#include <X11/Xlib.h>

#include "driver/image.h"
#include "driver/waiting.h"

namespace driver {

// Position and size of a window, its position relative to the root window.
struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Each fake event is followed by XSync, so the server has handled it before
// the call returns and events reach the client in the order sent.
class Connection {
public:
    explicit Connection(const std::string& display);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ::Display* raw() const { return display_; }

    // The window whose WM_NAME or _NET_WM_NAME equals title, searched below
    // the root until it exists and is viewable; throws Error on time-out.
    ::Window findWindow(const std::string& title, Duration timeout = kDefaultTimeout);

    // The window's title as WM_NAME gives it (empty when it has none).
    std::string title(::Window window);

    Geometry geometry(::Window window);

    // Pointer motion to a position in root coordinates, or relative to the
    // top-left corner of window.
    void movePointer(int rootX, int rootY);
    void movePointerInWindow(::Window window, int x, int y);

    void pressButton(unsigned button = 1);
    void releaseButton(unsigned button = 1);

    // Gives window the keyboard focus, as a window manager does for a new
    // window. Without it keys go to whatever lies under the pointer.
    void focus(::Window window);

    // Key events by keysym (XK_a, XK_Escape, XK_Left, ...).
    void pressKey(unsigned long keysym);
    void releaseKey(unsigned long keysym);
    void tapKey(unsigned long keysym);

    // The window's contents as the server holds them.
    Image grab(::Window window);

    // Asks the client to close window, as a window manager does: a
    // WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
    void sendDeleteWindow(::Window window);

    // True (and cleared) when an X protocol error was reported since the last
    // call, for example because a window has gone.
    bool takeError();

private:
    void fakeKey(unsigned long keysym, bool press);

    ::Display* display_ = nullptr;
};

}  // namespace driver

#endif
