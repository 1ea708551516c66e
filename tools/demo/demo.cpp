// A short scripted demonstration of axisdrag for machines without a display:
// drags along each axis in both senses, an orbit started and stopped, a drag
// in the turned view, then a screenshot and a window-manager close. The
// program's console report is copied to stdout as it comes; the narration
// goes to stderr.
//
//   axisdrag-demo <axisdrag binary> <final picture.png> [<start picture.png>]
//
// It uses the X server named by DISPLAY, or starts a private Xvfb when
// DISPLAY is unset.
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "xdriver.h"

namespace {

const std::string kTitle = "Mouse-motion-event handler";
const std::string kStars(50, '*');

void narrate(const std::string& text)
{
    std::cerr << "demo: " << text << std::endl;
}

bool anyLit(const xdriver::Image& image)
{
    return std::any_of(image.rgb.begin(), image.rgb.end(), [](auto value) { return value != 0; });
}

// Pure white pixels: the cube and the concentric circles, which move only
// when the view does.
std::vector<bool> whiteMask(const xdriver::Image& image)
{
    std::vector<bool> mask(image.rgb.size() / 3);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        mask[i] =
            image.rgb[3 * i] == 255 && image.rgb[3 * i + 1] == 255 && image.rgb[3 * i + 2] == 255;
    }
    return mask;
}

class Demo {
public:
    Demo(xdriver::Process& program, xdriver::Connection& x, ::Window window)
        : program_(program), x_(x), window_(window)
    {}

    // One drag step by (dx, dy) in window pixels, y downward, then the whole
    // report block it prints.
    void step(int dx, int dy)
    {
        pointerX_ += dx;
        pointerY_ += dy;
        x_.movePointerInWindow(window_, pointerX_, pointerY_);
        program_.readLinesThrough(kStars);
        program_.readLinesThrough(kStars);
    }

    void drag(const std::string& what, int dx, int dy, int times)
    {
        narrate(what);
        for (int i = 0; i < times; ++i) {
            step(dx, dy);
        }
    }

    // Button 1 down with the pointer at (x, y); the first motion only sets
    // the program's reference, and prints nothing.
    void beginDrag(int x, int y)
    {
        pointerX_ = x;
        pointerY_ = y;
        x_.movePointerInWindow(window_, x - 1, y);
        x_.pressButton();
        x_.movePointerInWindow(window_, x, y);
    }

    void endDrag() { x_.releaseButton(); }

    xdriver::Image grab() { return x_.grab(window_); }

    // Waits until the picture has not changed for a moment.
    xdriver::Image settle()
    {
        xdriver::Image still;
        const bool quiet = xdriver::waitUntil([&] {
            still = grab();
            return !xdriver::waitUntil([&] { return grab() != still; }, xdriver::Duration{300},
                                       xdriver::Duration{20});
        });
        if (!quiet) {
            throw xdriver::Error("the picture never came to rest");
        }
        return still;
    }

    // Any key starts the orbit; runs it until the view has changed the given
    // number of times, then a second key stops it.
    void orbit(int views)
    {
        narrate("a key starts the orbit of the camera around the vertical axis");
        auto mask = whiteMask(grab());
        x_.tapKey(XK_o);
        int seen = 0;
        const bool turned = xdriver::waitUntil(
            [&] {
                auto now = whiteMask(grab());
                if (now != mask) {
                    mask = std::move(now);
                    ++seen;
                }
                return seen >= views;
            },
            xdriver::Duration{30000}, xdriver::Duration{10});
        if (!turned) {
            throw xdriver::Error("the orbit did not turn the view");
        }
        narrate("a second key stops it");
        x_.tapKey(XK_o);
        settle();
    }

private:
    xdriver::Process& program_;
    xdriver::Connection& x_;
    ::Window window_;
    int pointerX_ = 0;
    int pointerY_ = 0;
};

int run(const std::string& binary, const std::string& finalShot, const std::string& startShot)
{
    std::unique_ptr<xdriver::PrivateDisplay> ownDisplay;
    const char* env = std::getenv("DISPLAY");
    std::string display = env != nullptr ? env : "";
    if (display.empty()) {
        ownDisplay = std::make_unique<xdriver::PrivateDisplay>();
        display = ownDisplay->name();
    }

    narrate("starting " + binary + " on display " + display);
    xdriver::Process program({binary}, display);
    program.echoTo(stdout);
    xdriver::Connection x(display);
    const ::Window window = x.findWindow(kTitle);
    x.focus(window);
    if (!xdriver::waitUntil([&] { return anyLit(x.grab(window)); })) {
        throw xdriver::Error("the window was never drawn");
    }

    Demo demo(program, x, window);
    if (!startShot.empty()) {
        xdriver::writePng(startShot, demo.settle());
        narrate("starting picture saved as " + startShot);
    }

    // On screen X runs right and down, Y up, Z left and down.
    demo.beginDrag(125, 150);
    demo.drag("dragging right and down, along X: the cube moves +X", 8, 5, 3);
    demo.drag("dragging left and up, against X: the cube moves -X", -8, -5, 1);
    demo.drag("dragging up, along Y: the cube moves +Y", 0, -8, 3);
    demo.drag("dragging down, against Y: the cube moves -Y", 0, 8, 1);
    demo.drag("dragging left and down, along Z: the cube moves +Z", -8, 5, 3);
    demo.drag("dragging right and up, against Z: the cube moves -Z", 8, -5, 1);
    demo.drag("dragging straight right lies 30 degrees off every axis: UNKNOWN", 8, 0, 1);
    demo.endDrag();

    demo.orbit(40);

    // Far enough from where the last drag left the reference to be a jump.
    demo.beginDrag(60, 60);
    demo.drag("in the turned view the same drags map onto other axes: right and down", 8, 5, 1);
    demo.drag("and straight up", 0, -8, 1);
    demo.endDrag();

    xdriver::writePng(finalShot, demo.settle());
    narrate("final picture saved as " + finalShot);

    narrate("closing the window as a window manager does");
    x.sendDeleteWindow(window);
    const auto status = program.waitExit();
    while (program.readLine(xdriver::Duration{0})) {
    }
    if (!status) {
        throw xdriver::Error("the program did not end after the close request");
    }
    if (!status->exited || status->code != 0) {
        narrate("the program ended abnormally");
        return 1;
    }
    narrate("the program ended with status 0");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: " << argv[0] << " <axisdrag binary> <final.png> [<start.png>]\n";
        return 2;
    }
    try {
        return run(argv[1], argv[2], argc == 4 ? argv[3] : "");
    } catch (const std::exception& e) {
        std::cerr << "demo failed: " << e.what() << '\n';
        return 1;
    }
}
