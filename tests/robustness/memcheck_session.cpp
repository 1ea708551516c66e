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

#include "driver/error.h"
#include "launcher/launcher.h"

namespace {

using driver::Duration;

// Everything runs many times slower under valgrind.
constexpr Duration kSlowTimeout{120000};

struct Move {
    int dx;  // pixels, right positive
    int dy;  // pixels, down positive (window coordinates)
};

// Drags from the window centre through the given steps, each one accepted,
// and returns how many report blocks arrived. Every drag ends far from the
// window's corner, where the next one starts.
int drag(launcher::Session& session, const std::vector<Move>& moves)
{
    int px = 125;
    int py = 125;
    session.startDragAt(px, py);
    int reports = 0;
    for (const Move& m : moves) {
        px += m.dx;
        py += m.dy;
        session.moveTo(px, py);
        std::cout << "  step (" << m.dx << ", " << m.dy
                  << "): " << session.nextReport(kSlowTimeout).action << '\n';
        ++reports;
    }
    session.connection().releaseButton();
    return reports;
}

// Waits until the window's picture differs from before.
bool pictureChanges(launcher::Session& session, const driver::Image& before)
{
    return driver::waitUntil([&] { return session.grab() != before; }, kSlowTimeout, Duration{50});
}

int runSession(const std::vector<std::string>& command)
{
    launcher::LaunchOptions options;
    options.timeout = kSlowTimeout;
    launcher::Session session(command, options);
    driver::Connection& x = session.connection();
    const ::Window window = session.window();
    driver::Process& program = session.program();

    // Along and against each axis of the starting view, one straight-right
    // step that matches none, and a jump that only moves the reference.
    const std::vector<Move> axes = {{8, 5},  {8, 5},  {-8, -5}, {0, -8}, {0, 8},
                                    {-8, 5}, {8, -5}, {8, 0},   {-8, 0}};
    int reports = drag(session, axes);
    x.pressButton();
    x.movePointerInWindow(window, 240, 20);
    x.releaseButton();

    // Orbit on: the picture keeps changing; drags meet a turning view.
    x.tapKey(XK_space);
    for (int frame = 0; frame < 5; ++frame) {
        if (!pictureChanges(session, session.grab())) {
            throw driver::Error("the orbit does not move the picture");
        }
    }
    reports += drag(session, {{10, 0}, {0, -10}, {-10, 0}, {0, 10}});

    // Orbit off again, a last drag, then close.
    x.tapKey(XK_a);
    reports += drag(session, {{6, 3}, {-6, -3}});
    std::cout << "memcheck session: " << reports << " report blocks\n";

    x.sendDeleteWindow(window);
    const auto status = program.waitExit(kSlowTimeout);
    std::cerr << program.stderrText();
    if (!status) {
        throw driver::Error("the program did not end after its window was closed");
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
