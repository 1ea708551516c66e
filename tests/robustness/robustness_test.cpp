// Robustness of the real program under a load a person cannot produce by
// hand: floods of drag steps, long orbits, a held key's auto-repeat, drags
// far outside the window, and the X server dying under it. Each test runs the
// binary on a private Xvfb of its own and watches it from outside: its
// console, its window's damage and key events, and /proc.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// After GoogleTest: Xlib defines None and Bool as macros.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include "driver/error.h"
#include "driver/proc_status.h"
#include "launcher/launcher.h"
#include "model/decision.h"
#include "model/facts.h"
#include "model/orbit.h"
#include "model/scene_colours.h"

namespace {

using driver::Duration;

// Growth of resident memory allowed between the middle and the end of a long
// run, KiB. Under AddressSanitizer every freed block waits in its quarantine
// (up to 256 MiB), so memory grows with any churn and says nothing about
// leaks: there the figures are printed but not judged.
constexpr long kFlatToleranceKiB = 1024;
#ifdef AXISDRAG_SANITIZED
constexpr bool kJudgeMemory = false;
#else
constexpr bool kJudgeMemory = true;
#endif
// The action line the starting view gives a drag of (motionX, motionY),
// screen-up positive, by the end-to-end tests' model.
std::string startViewAction(int motionX, int motionY)
{
    const model::Classification c = model::classify(model::startView(), motionX, motionY);
    return model::actionName(c.command);
}

long residentKiB(pid_t pid)
{
    return driver::statusKiB(pid, "VmRSS");
}

// Findings of AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer in
// a sanitized build's stderr; empty when there are none.
std::string sanitizerFindings(const std::string& stderrText)
{
    for (const char* marker :
         {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
        if (stderrText.find(marker) != std::string::npos) {
            return stderrText;
        }
    }
    return {};
}

// Watches the program's window on a connection of the test's own: every
// damage report (one per frame the program puts on screen) and every key
// press that reaches the window. Several clients may listen for a window's
// key events; each receives all of them.
class WindowWatch {
public:
    WindowWatch(::Display* display, ::Window window) : display_(display)
    {
        int errorBase = 0;
        if (XDamageQueryExtension(display_, &damageEventBase_, &errorBase) == 0) {
            throw driver::Error("the server has no DAMAGE extension");
        }
        damage_ = XDamageCreate(display_, window, XDamageReportRawRectangles);
        XSelectInput(display_, window, KeyPressMask);
        XSync(display_, False);
    }
    ~WindowWatch() { XDamageDestroy(display_, damage_); }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // Takes in every event the server has sent so far.
    void update()
    {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == damageEventBase_ + XDamageNotify) {
                // One drawing request may report several rectangles; the last says no more.
                if (reinterpret_cast<XDamageNotifyEvent*>(&event)->more == False) {
                    ++frames_;
                }
            } else if (event.type == KeyPress) {
                ++keyPresses_;
            }
        }
    }
    long frames() const { return frames_; }
    long keyPresses() const { return keyPresses_; }

    // Waits until frames() reaches count.
    bool waitFrames(long count, Duration timeout)
    {
        return driver::waitUntil(
            [&] {
                update();
                return frames_ >= count;
            },
            timeout, Duration{1});
    }

private:
    ::Display* display_;
    int damageEventBase_ = 0;
    Damage damage_ = 0;
    long frames_ = 0;
    long keyPresses_ = 0;
};

// The program running on a private display, its window shown, drawn and at
// rest, and watched on the launcher's own connection.
class RealProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        session_ = std::make_unique<launcher::Session>(std::vector<std::string>{AXISDRAG_BINARY});
        program_ = &session_->program();
        connection_ = &session_->connection();
        window_ = session_->window();
        watch_ = std::make_unique<WindowWatch>(connection_->raw(), window_);
    }

    void TearDown() override
    {
        if (session_) {
            const std::string findings = sanitizerFindings(program_->stderrText());
            EXPECT_TRUE(findings.empty()) << findings;
        }
        watch_.reset();
        session_.reset();  // ends the program if it still runs, then the server
    }

    // Closes the window as a window manager does and expects a clean end.
    void closeWindow()
    {
        connection_->sendDeleteWindow(window_);
        const auto status = program_->waitExit();
        ASSERT_TRUE(status.has_value()) << "the program did not end after its window was closed";
        EXPECT_TRUE(status->exited) << "ended by signal " << status->signal;
        EXPECT_EQ(status->code, 0) << program_->stderrText();
    }

    void moveTo(int x, int y) { session_->moveTo(x, y); }

    // Holds button 1 down and leaves the reference at the window's centre.
    void startDragAtCentre() { session_->startDragAt(125, 125); }

    report::Block readReport() { return session_->nextReport(); }

    std::unique_ptr<launcher::Session> session_;
    driver::Process* program_ = nullptr;
    driver::Connection* connection_ = nullptr;
    ::Window window_ = 0;
    std::unique_ptr<WindowWatch> watch_;
};

// Several thousand accepted steps sent as fast as the server takes them,
// while another thread reads the console: each one is reported, in order, in
// a well-formed block, and the program's memory stays where it was.
TEST_F(RealProgram, FloodOfAcceptedStepsIsReportedCompletelyInOrderWithFlatMemory)
{
    // Down-right then back up-left: X_up then X_down in the starting view,
    // the pointer never leaving the window.
    constexpr int kSteps = 4000;
    const int stepX[2] = {8, -8};
    const int stepY[2] = {5, -5};
    const int startX = 125;
    const int startY = 125;

    const pid_t pid = program_->pid();
    const long before = residentKiB(pid);
    long midFlood = 0;
    long afterFlood = 0;
    std::vector<report::Block> reports;
    std::string readerError;
    std::thread reader([&] {
        try {
            for (int i = 0; i < kSteps; ++i) {
                reports.push_back(readReport());
                if (i == kSteps / 2) {
                    midFlood = residentKiB(pid);
                }
            }
            afterFlood = residentKiB(pid);
        } catch (const std::exception& e) {
            readerError = e.what();
        }
    });

    // Ends the reader however the sending ends; it gives up on its own when
    // the reports stop coming.
    struct Joiner {
        std::thread& thread;
        ~Joiner() { thread.join(); }
    };
    {
        const Joiner joiner{reader};
        startDragAtCentre();
        for (int i = 0; i < kSteps; ++i) {
            const int phase = i % 2;
            moveTo(startX + (phase == 0 ? stepX[0] : 0), startY + (phase == 0 ? stepY[0] : 0));
        }
    }
    connection_->releaseButton();

    const auto reported = static_cast<long>(reports.size());
    std::cout << "[ figures  ] flood: sent " << kSteps << ", reported " << reported << ", lost "
              << kSteps - reported << "; VmRSS KiB before " << before << ", mid-flood " << midFlood
              << ", after " << afterFlood << std::endl;
    ASSERT_TRUE(readerError.empty()) << readerError;
    ASSERT_EQ(reported, kSteps);

    for (int i = 0; i < kSteps; ++i) {
        const report::Block& r = reports[static_cast<std::size_t>(i)];
        const int phase = i % 2;
        const int motionX = stepX[phase];
        const int motionY = -stepY[phase];
        SCOPED_TRACE("step " + std::to_string(i));
        ASSERT_EQ(r.x, startX + (phase == 0 ? stepX[0] : 0));
        ASSERT_EQ(r.y, startY + (phase == 0 ? stepY[0] : 0));
        ASSERT_EQ(r.motionX, motionX);
        ASSERT_EQ(r.motionY, motionY);
        ASSERT_EQ(r.windowId, 1);
        const model::Classification expected =
            model::classify(model::startView(), motionX, motionY);
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_NEAR(r.unit[axis].x, expected.unit[axis].x, 1e-5);
            ASSERT_NEAR(r.unit[axis].y, expected.unit[axis].y, 1e-5);
            ASSERT_NEAR(r.degrees[axis], expected.angle[axis] * 180.0 / model::kReportPi, 1e-3);
        }
        ASSERT_EQ(r.action, model::actionName(expected.command));
    }

    // Memory may settle early; from the middle of the flood on it is flat.
    if (kJudgeMemory) {
        EXPECT_LE(afterFlood, midFlood + kFlatToleranceKiB)
            << "resident memory grew by " << afterFlood - midFlood << " KiB in the second half";
    }
    closeWindow();
}

// Tens of thousands of orbit frames: the picture keeps changing to the end,
// memory stays flat, and the view still projects the axes to unit vectors.
// A GL error itself cannot be seen from outside the process (the error state
// belongs to its context); what it would break can.
TEST_F(RealProgram, LongOrbitKeepsDrawingWithFlatMemory)
{
    constexpr long kFrames = 20000;
    const pid_t pid = program_->pid();
    const long before = residentKiB(pid);

    moveTo(125, 125);  // key events go to the window under the pointer
    connection_->tapKey(XK_o);
    watch_->update();
    const long start = watch_->frames();
    ASSERT_TRUE(watch_->waitFrames(start + kFrames / 2, Duration{240000}))
        << "only " << watch_->frames() - start << " frames";
    const long midOrbit = residentKiB(pid);
    driver::Image midPicture = connection_->grab(window_);
    ASSERT_TRUE(watch_->waitFrames(start + kFrames, Duration{240000}))
        << "only " << watch_->frames() - start << " frames";
    const long afterOrbit = residentKiB(pid);
    // Still turning: the picture moves on after all those frames.
    EXPECT_TRUE(driver::waitUntil([&] { return connection_->grab(window_) != midPicture; }));
    connection_->tapKey(XK_o);

    std::cout << "[ figures  ] orbit: " << watch_->frames() - start << " frames; VmRSS KiB before "
              << before << ", mid-orbit " << midOrbit << ", after " << afterOrbit << std::endl;
    if (kJudgeMemory) {
        EXPECT_LE(afterOrbit, midOrbit + kFlatToleranceKiB)
            << "resident memory grew by " << afterOrbit - midOrbit << " KiB in the second half";
    }

    // The scene is all there: the red and green axes, the white circles and cube.
    const driver::Image last = connection_->grab(window_);
    struct Named {
        const char* name;
        driver::Colour pixel;
    };
    const Named colours[] = {
        {"red", model::kRed}, {"green", model::kGreen}, {"white", model::kWhite}};
    for (const Named& c : colours) {
        bool found = false;
        for (int y = 0; y < last.height && !found; ++y) {
            for (int x = 0; x < last.width && !found; ++x) {
                found = last.at(x, y) == c.pixel;
            }
        }
        EXPECT_TRUE(found) << "no " << c.name << " pixel after the orbit";
    }

    // A drag after the orbit is still classified against a sane projection.
    startDragAtCentre();
    moveTo(125, 115);
    const report::Block r = readReport();
    connection_->releaseButton();
    EXPECT_EQ(r.motionY, 10);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(std::hypot(r.unit[axis].x, r.unit[axis].y), 1.0, 1e-5) << "axis " << axis;
    }
    closeWindow();
}

// A key held down repeats; every press that reaches the window toggles the
// orbit, so after the release the orbit runs exactly when the count is odd.
TEST_F(RealProgram, HeldKeyTogglesOnceForEveryRepeatThatArrives)
{
    struct Case {
        long heldUntil;  // presses seen before the key is let go
    };
    const Case cases[] = {{6}, {9}};
    moveTo(125, 125);
    for (const Case& c : cases) {
        watch_->update();
        const long pressesBefore = watch_->keyPresses();
        connection_->pressKey(XK_a);
        ASSERT_TRUE(driver::waitUntil(
            [&] {
                watch_->update();
                return watch_->keyPresses() - pressesBefore >= c.heldUntil;
            },
            Duration{20000}))
            << "the key does not repeat: " << watch_->keyPresses() - pressesBefore << " presses";
        connection_->releaseKey(XK_a);
        watch_->update();
        const long presses = watch_->keyPresses() - pressesBefore;
        const long totalPresses = watch_->keyPresses();
        const bool orbitOn = totalPresses % 2 == 1;
        std::cout << "[ figures  ] auto-repeat: " << presses << " presses while held, "
                  << totalPresses << " in all, orbit " << (orbitOn ? "on" : "off") << std::endl;

        // A drag after the keys: once its report is out, the program has handled
        // every key event before it, and its redraw is the last frame it owes.
        startDragAtCentre();
        moveTo(125, 115);
        readReport();
        connection_->releaseButton();
        watch_->update();
        const long framesAfterDrag = watch_->frames();
        // Quiet: a whole second without a frame. The orbit draws hundreds a second.
        const bool quiet = driver::waitUntil(
            [&] {
                watch_->update();
                return !watch_->waitFrames(watch_->frames() + 1, Duration{1000});
            },
            Duration{5000});
        if (orbitOn) {
            EXPECT_FALSE(quiet) << "an odd number of toggles left the orbit off";
            EXPECT_TRUE(watch_->waitFrames(framesAfterDrag + 30, Duration{10000}));
        } else {
            EXPECT_TRUE(quiet) << "an even number of toggles left the orbit on";
        }
    }
    closeWindow();
}

// Off the window the thresholds apply as inside it: the pointer's window
// coordinates go negative and past the window's size, and a reference of
// (-1, -1) means no reference, whichever way the pointer got there.
TEST_F(RealProgram, DragsOffTheWindowFollowTheThresholds)
{
    // Room on every side: the window moved away from the screen's corner.
    XMoveWindow(connection_->raw(), window_, 300, 300);
    XSync(connection_->raw(), False);
    ASSERT_TRUE(driver::waitUntil([&] {
        const driver::Geometry g = connection_->geometry(window_);
        return g.x == 300 && g.y == 300;
    }));

    struct Move {
        int x;  // window coordinates, y downward
        int y;
        bool reported;
        int motionX;  // expected when reported; screen-up positive
        int motionY;
    };
    const Move moves[] = {
        {100, 100, false, 0, 0},   // first event: only the reference
        {50, 100, false, 0, 0},    // 50: a jump
        {10, 100, true, -40, 0},   // 40 to the left
        {-20, 100, true, -30, 0},  // across the left edge
        {-22, 100, false, 0, 0},   // 2: too small, the reference stays at -20
        {-24, 97, true, -4, 3},    // 7 from -20, 100
        {-24, -30, false, 0, 0},   // 127: a jump above the window
        {-24, -50, true, 0, 20},   // straight up, above and left of the window
        {-1, -1, false, 0, 0},     // 72: a jump that lands on (-1, -1)
        {7, -1, false, 0, 0},      // measured from nothing: a first event again
        {15, -1, true, 8, 0},      // from 7, -1
        {-1, -1, true, -16, 0},    // an accepted step onto (-1, -1)
        {-1, -9, false, 0, 0},     // a first event again
        {-1, -17, true, 0, 8},     // from -1, -9
        {300, 125, false, 0, 0},   // a jump past the right edge
        {340, 125, true, 40, 0},   // 40 to the right, outside
        {340, 400, false, 0, 0},   // a jump below the window
        {345, 405, true, 5, -5},   // 10, down and right
        {347, 405, false, 0, 0},   // 2: too small
        {349, 406, true, 4, -1},   // 5 from 345, 405
        {349, 451, true, 0, -45},  // 45: the longest accepted step
        {349, 497, false, 0, 0},   // 46: a jump
    };

    moveTo(125, 125);
    connection_->pressButton();
    for (const Move& m : moves) {
        moveTo(m.x, m.y);
    }
    connection_->releaseButton();

    for (const Move& m : moves) {
        if (!m.reported) {
            continue;
        }
        SCOPED_TRACE("move to (" + std::to_string(m.x) + ", " + std::to_string(m.y) + ")");
        const report::Block r = readReport();
        EXPECT_EQ(r.x, m.x);
        EXPECT_EQ(r.y, m.y);
        EXPECT_EQ(r.motionX, m.motionX);
        EXPECT_EQ(r.motionY, m.motionY);
        EXPECT_EQ(r.action, startViewAction(m.motionX, m.motionY));
    }
    // Nothing else was reported: closing ends the output here.
    closeWindow();
    EXPECT_FALSE(program_->readLine(Duration{2000}).has_value());
}

// The X server killed while the program works through a flood: the program
// ends with Xlib's message and status 1, and what it wrote before is whole
// report blocks, the last one closed.
TEST_F(RealProgram, ServerGoingAwayEndsTheProgramWithEveryReportComplete)
{
    constexpr int kSteps = 600;
    startDragAtCentre();
    // A few steps read back first, so the program is surely in the middle of its work.
    for (int i = 0; i < 3; ++i) {
        moveTo(i % 2 == 0 ? 133 : 125, i % 2 == 0 ? 130 : 125);
    }
    for (int i = 0; i < 3; ++i) {
        readReport();
    }
    for (int i = 3; i < kSteps; ++i) {
        moveTo(i % 2 == 0 ? 133 : 125, i % 2 == 0 ? 130 : 125);
    }

    // The test's own connection goes first: Xlib ends a client whose server dies.
    watch_.reset();
    session_->closeConnection();
    ASSERT_EQ(::kill(session_->serverPid(), SIGKILL), 0);

    // Everything it wrote, read to the end of the pipe: the reader keeps the
    // pipe from filling up, which would hold the program in a write.
    std::vector<std::string> lines;
    while (auto line = program_->readLine(Duration{10000})) {
        lines.push_back(*line);
    }
    ASSERT_TRUE(program_->stdoutClosed()) << "the program outlived its X server";
    const auto status = program_->waitExit();
    ASSERT_TRUE(status.has_value()) << "the program closed its output but did not end";
    EXPECT_TRUE(status->exited) << "ended by signal " << status->signal;
    // Xlib's own handler of a lost connection reports it and exits with 1.
    // Its words depend on how the loss shows: the connection found closed,
    // or a read from it failing.
    EXPECT_EQ(status->code, 1);
    const std::string& errors = program_->stderrText();
    const std::string closed = "X connection to " + session_->displayName() +
                               " broken (explicit kill or server shutdown).";
    const std::string failed = "XIO:  fatal IO error";
    EXPECT_TRUE(errors.find(closed) != std::string::npos ||
                errors.find(failed) != std::string::npos)
        << errors;

    // Every line whole and in its place in a block. The last block may stop
    // after any of its lines: the classification asks the toolkit for the
    // window's size, which is a request to the server that is gone.
    std::size_t next = 0;
    const report::LineSource source = [&]() -> std::optional<std::string> {
        if (next == lines.size()) {
            return std::nullopt;
        }
        return lines[next++];
    };
    std::size_t blocks = 3;
    std::size_t tail = 0;
    while (next < lines.size()) {
        try {
            report::readBlock(source);
            ++blocks;
        } catch (const report::Truncated& truncated) {
            tail = truncated.lines.size();
        } catch (const report::Malformed& malformed) {
            FAIL() << "block " << blocks + 1 << ": " << malformed.what();
        }
    }
    std::cout << "[ figures  ] server gone: " << kSteps << " steps sent, " << blocks
              << " complete blocks written before the end, then " << tail
              << " lines of the next; exit status " << status->code << std::endl;
    EXPECT_LE(blocks, static_cast<std::size_t>(kSteps));
}

}  // namespace
