// A scripted session of the real program for scripts/memcheck: the command
// given on the command line (valgrind with its options, then axisdrag) runs
// on a private display, is dragged along every axis with the orbit off, on
// and off again, and is closed as a window manager closes it. Exits with the
// command's own exit status, or 2 when the session itself fails.
//
//   memcheck_session COMMAND [ARGS...]
#include <X11/keysym.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "xdriver.h"

namespace {

using xdriver::Duration;

// Everything runs many times slower under valgrind.
constexpr Duration kSlowTimeout{120000};

constexpr const char* kTitle = "Mouse-motion-event handler";

struct Move {
    int dx;  // pixels, right positive
    int dy;  // pixels, down positive (window coordinates)
};

// Reads one report block through its closing line and returns its action line.
std::string readReport(xdriver::Process& program)
{
    std::string action;
    while (true) {
        const auto line = program.readLine(kSlowTimeout);
        if (!line) {
            throw xdriver::Error("the report of an accepted step did not arrive");
        }
        if (line->rfind("Action=", 0) == 0) {
            action = *line;
            program.readLines(2, kSlowTimeout);  // the empty line and the closing asterisks
            return action;
        }
    }
}

// Drags from the window centre through the given steps, each one accepted,
// and returns how many report blocks arrived. The button goes down away from
// the centre and the pointer jumps to it, so that, wherever the last drag left
// the reference, the first step is measured from the centre.
int drag(xdriver::Connection& x, ::Window window, xdriver::Process& program,
         const std::vector<Move>& moves)
{
    int px = 125;
    int py = 125;
    x.movePointerInWindow(window, 10, 10);
    x.pressButton();
    x.movePointerInWindow(window, 11, 10);
    x.movePointerInWindow(window, px, py);
    int reports = 0;
    for (const Move& m : moves) {
        px += m.dx;
        py += m.dy;
        x.movePointerInWindow(window, px, py);
        std::cout << "  step (" << m.dx << ", " << m.dy << "): " << readReport(program) << '\n';
        ++reports;
    }
    x.releaseButton();
    return reports;
}

// Waits until the window's picture differs from before.
bool pictureChanges(xdriver::Connection& x, ::Window window, const xdriver::Image& before)
{
    return xdriver::waitUntil([&] { return x.grab(window) != before; }, kSlowTimeout, Duration{50});
}

int runSession(const std::vector<std::string>& command)
{
    xdriver::PrivateDisplay display;
    xdriver::Process program(command, display.name());
    xdriver::Connection x(display.name());
    const ::Window window = x.findWindow(kTitle, kSlowTimeout);

    // The first frame: anything but the black of an empty window.
    const xdriver::Image black = [&] {
        xdriver::Image image = x.grab(window);
        std::fill(image.rgb.begin(), image.rgb.end(), 0);
        return image;
    }();
    if (!pictureChanges(x, window, black)) {
        throw xdriver::Error("the first frame was never drawn");
    }

    // Along and against each axis of the starting view, one straight-right
    // step that matches none, and a jump that only moves the reference.
    const std::vector<Move> axes = {{8, 5},  {8, 5},  {-8, -5}, {0, -8}, {0, 8},
                                    {-8, 5}, {8, -5}, {8, 0},   {-8, 0}};
    int reports = drag(x, window, program, axes);
    x.pressButton();
    x.movePointerInWindow(window, 240, 20);
    x.releaseButton();

    // Orbit on: the picture keeps changing; drags meet a turning view.
    x.tapKey(XK_space);
    for (int frame = 0; frame < 5; ++frame) {
        if (!pictureChanges(x, window, x.grab(window))) {
            throw xdriver::Error("the orbit does not move the picture");
        }
    }
    reports += drag(x, window, program, {{10, 0}, {0, -10}, {-10, 0}, {0, 10}});

    // Orbit off again, a last drag, then close.
    x.tapKey(XK_a);
    reports += drag(x, window, program, {{6, 3}, {-6, -3}});
    std::cout << "memcheck session: " << reports << " report blocks\n";

    x.sendDeleteWindow(window);
    const auto status = program.waitExit(kSlowTimeout);
    std::cerr << program.stderrText();
    if (!status) {
        throw xdriver::Error("the program did not end after its window was closed");
    }
    if (!status->exited) {
        std::cerr << "memcheck session: ended by signal " << status->signal << '\n';
        return 2;
    }
    return status->code;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: memcheck_session COMMAND [ARGS...]\n";
        return 2;
    }
    try {
        return runSession(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "memcheck session: " << e.what() << '\n';
        return 2;
    }
}
