#include "driver/connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdint>
#include <functional>

#include "driver/error.h"

namespace driver {

namespace {

// Global because Xlib has one error handler per process, so an error on one Connection also shows
// in takeError of another.
bool xErrorSeen = false;

// Replaces Xlib's default handler, which would end the process; a window that vanishes between two
// requests then merely makes a call fail.
int recordXError(::Display* /*display*/, XErrorEvent* /*event*/)
{
    xErrorSeen = true;
    return 0;
}

// Returns an empty string when the property is missing, can't be read or isn't made of bytes. The
// length 1024 counts 32-bit units, so at most 4096 bytes are read.
std::string readProperty(::Display* display, ::Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        // Only in format 8 is count a number of bytes; in the others it counts wider items.
        if (format == 8) {
            text.assign(reinterpret_cast<const char*>(data), count);
        }
        XFree(data);
    }
    return text;
}

// IsViewable also requires the window's ancestors to be mapped, which its own mapping alone
// doesn't tell.
bool viewable(::Display* display, ::Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// Counts the zero bits below a colour mask: 0xFF00 gives 8. A mask of 0 gives 0; without that test
// the loop would never end.
int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

Connection::Connection(const std::string& display)
{
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr) {
        throw Error("cannot open display " + display);
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // The destructor doesn't run when the constructor throws, so the display is closed here.
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        throw Error("display " + display + " has no XTest extension");
    }
    XSetErrorHandler(recordXError);
}

Connection::~Connection()
{
    XCloseDisplay(display_);
}

std::string Connection::title(::Window window)
{
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    std::string name = readProperty(display_, window, XA_WM_NAME);
    if (name.empty()) {
        name = readProperty(display_, window, netName);
    }
    return name;
}

::Window Connection::findWindow(const std::string& title, Duration timeout)
{
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    ::Window found = None;
    // Depth first: the window itself, then its children until one hits. It is a std::function
    // because a lambda can't call itself by name.
    std::function<bool(::Window)> search = [&](::Window window) {
        if (readProperty(display_, window, XA_WM_NAME) == title ||
            readProperty(display_, window, netName) == title) {
            found = window;
            return true;
        }
        ::Window root = None;
        ::Window parent = None;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) {
            return false;
        }
        bool hit = false;
        for (unsigned int i = 0; i < count && !hit; ++i) {
            hit = search(children[i]);
        }
        // Xlib allocated the list, and it is freed on a hit as well as on a miss.
        if (children != nullptr) {
            XFree(children);
        }
        return hit;
    };
    const bool shown = waitUntil(
        [&] {
            // Each try searches afresh from the root, as windows may come and go between tries; a
            // match not yet viewable counts as a miss.
            found = None;
            return search(DefaultRootWindow(display_)) && viewable(display_, found);
        },
        timeout, Duration{10});
    // Windows that vanished during the search may have raised errors; clearing them keeps them out
    // of the caller's next takeError.
    takeError();
    if (!shown) {
        throw Error("no viewable window titled \"" + title + "\" in time");
    }
    return found;
}

Geometry Connection::geometry(::Window window)
{
    ::Window root = None;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth) == 0) {
        throw Error("cannot read the window's geometry");
    }
    int rootX = 0;
    int rootY = 0;
    ::Window child = None;
    // The x and y from XGetGeometry are relative to the parent, which may be a window manager's
    // frame. Translating the window's own (0, 0) gives its place on the root.
    XTranslateCoordinates(display_, window, root, 0, 0, &rootX, &rootY, &child);
    return {rootX, rootY, static_cast<int>(width), static_cast<int>(height)};
}

void Connection::movePointer(int rootX, int rootY)
{
    // XTest's last argument is a delay in milliseconds; CurrentTime is 0, so the event goes out at
    // once.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    XSync(display_, False);
}

// With the window at (100, 50), the point (10, 10) becomes (110, 60) on the root.
void Connection::movePointerInWindow(::Window window, int x, int y)
{
    const Geometry g = geometry(window);
    movePointer(g.x + x, g.y + y);
}

void Connection::pressButton(unsigned button)
{
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XSync(display_, False);
}

void Connection::releaseButton(unsigned button)
{
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}

void Connection::focus(::Window window)
{
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
}

void Connection::pressKey(unsigned long keysym)
{
    fakeKey(keysym, true);
}

void Connection::releaseKey(unsigned long keysym)
{
    fakeKey(keysym, false);
}

void Connection::fakeKey(unsigned long keysym, bool press)
{
    // XTest takes keycodes, not keysyms; 0 means that no key of the present keyboard mapping
    // yields this keysym.
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) {
        throw Error("no key for keysym " + std::to_string(keysym));
    }
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
    XSync(display_, False);
}

void Connection::tapKey(unsigned long keysym)
{
    pressKey(keysym);
    releaseKey(keysym);
}

Image Connection::grab(::Window window)
{
    // The size asked for here is the one the image is requested and unpacked with.
    const Geometry g = geometry(window);
    XImage* ximage = XGetImage(display_, window, 0, 0, static_cast<unsigned int>(g.width),
                               static_cast<unsigned int>(g.height), AllPlanes, ZPixmap);
    if (ximage == nullptr) {
        throw Error("cannot read the window's image");
    }
    Image image;
    image.width = g.width;
    image.height = g.height;
    image.rgb.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height) * 3);
    const int redShift = shiftOf(ximage->red_mask);
    const int greenShift = shiftOf(ximage->green_mask);
    const int blueShift = shiftOf(ximage->blue_mask);
    std::size_t i = 0;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            const unsigned long pixel = XGetPixel(ximage, x, y);
            // Masking isolates a channel and the shift brings it down to a byte: with red mask
            // 0xFF0000, pixel 0x12AB34 gives 0x12.
            image.rgb[i++] = static_cast<std::uint8_t>((pixel & ximage->red_mask) >> redShift);
            image.rgb[i++] = static_cast<std::uint8_t>((pixel & ximage->green_mask) >> greenShift);
            image.rgb[i++] = static_cast<std::uint8_t>((pixel & ximage->blue_mask) >> blueShift);
        }
    }
    // Frees the pixel data along with the structure.
    XDestroyImage(ximage);
    return image;
}

void Connection::sendDeleteWindow(::Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    // Format 32 makes the data longs: the protocol's atom first, then a timestamp.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

bool Connection::takeError()
{
    // Waits until the server has dealt with the requests sent so far, so their errors have reached
    // the handler before the flag is read.
    XSync(display_, False);
    const bool seen = xErrorSeen;
    xErrorSeen = false;
    return seen;
}

}  // namespace driver
