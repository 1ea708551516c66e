#include "scenario.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "captions.h"
#include "common/report/report.h"
#include "drag.h"
#include "driver/error.h"
#include "explanation.h"
#include "launcher/launcher.h"
#include "src/app/window.h"
#include "tools/pictures/animation.h"
#include "tools/pictures/pictures.h"

namespace demo {

namespace {

using Clock = std::chrono::steady_clock;

// Every drag starts at the window's centre.
constexpr int kCentreX = windowWidth / 2;
constexpr int kCentreY = windowHeight / 2;

// Length of a drag along an axis, pixels: well inside the 5 to 45 (|dx| + |dy|)
// that the program takes as one step, and long enough that rounding to whole
// pixels turns it by a few degrees at most.
constexpr double kDragLength = 10.0;

// How long the animation dwells on each answer (two lines of caption), on
// the first and the last picture, and at most how often it takes a frame of
// the orbit. Sixteen answers, the orbit and these come to about 29 s.
constexpr driver::Duration kAnswerPause{1500};
constexpr driver::Duration kTitlePause{1500};
constexpr driver::Duration kFinalPause{2000};
constexpr driver::Duration kOrbitFrameEvery{100};

// Time for the frame that an accepted step asks for.
constexpr driver::Duration kRedrawTimeout{2000};

std::string vectorText(const report::Vector& v)
{
    return "(" + asReportPrints(v.x) + ", " + asReportPrints(v.y) + ")";
}

class Demo {
public:
    Demo(launcher::Session& session, const std::string& animationPath)
        : session_(session), gif_(animationPath, windowWidth, windowHeight + kCaptionStripHeight)
    {}

    void frame(const driver::Image& picture, const std::string& title, const std::string& detail,
               driver::Duration delay, const std::optional<Drag>& drag = std::nullopt)
    {
        gif_.add(captioned(picture, title, detail, drag), delay);
    }

    // One drag step by d from the window's centre, the block it prints, and
    // what the block says.
    report::Block drag(const Drag& d, const std::string& what, const std::string& kind)
    {
        const int toX = kCentreX + d.dx;
        const int toY = kCentreY - d.dy;
        narrate("drag " + dragText(d) + " from (" + std::to_string(kCentreX) + ", " +
                std::to_string(kCentreY) + ") to (" + std::to_string(toX) + ", " +
                std::to_string(toY) + "): " + what);
        const driver::Image before = session_.grab();
        // The program sees no button presses, only moves with a button held.
        // The last drag left its reference within a drag's length of the
        // centre, far from the corner where startDragAt presses the button:
        // the move there after the press and the move on to the centre are
        // both jumps, which only set the reference (the first move of all
        // sets it too), so the step that follows is measured from the centre.
        session_.startDragAt(kCentreX, kCentreY);
        session_.moveTo(toX, toY);
        report::Block block = session_.nextReport();
        session_.connection().releaseButton();

        const Explanation e = explain(block);
        narrate("answer " + block.action + ": " + e.text);
        session_.changesWithin(before, kRedrawTimeout);
        frame(session_.grab(),
              kind + " " + dragText({block.motionX, block.motionY}) + " \u2192 " + block.action,
              e.caption, kAnswerPause, Drag{block.motionX, block.motionY});
        return block;
    }

    // A probe straight up, then a drag along and one against each axis as
    // the probe's block prints it. Returns the axes printed.
    std::array<report::Vector, 3> explore(const std::string& view)
    {
        const report::Block probe =
            drag({0, static_cast<int>(kDragLength)},
                 "straight up, a probe whose report prints where the axes lie on screen in " + view,
                 "probe");
        if (!probe.classified) {
            throw driver::Error("the probe's report printed no axes");
        }
        std::array<report::Vector, 3> axes = {probe.unit[report::X], probe.unit[report::Y],
                                              probe.unit[report::Z]};
        narrate("the report shows the axes on screen as X " + vectorText(axes[report::X]) + ", Y " +
                vectorText(axes[report::Y]) + ", Z " + vectorText(axes[report::Z]));
        for (int axis = report::X; axis <= report::Z; ++axis) {
            for (const bool against : {false, true}) {
                const double sign = against ? -1.0 : 1.0;
                const Drag d{static_cast<int>(std::lround(sign * kDragLength * axes[axis].x)),
                             static_cast<int>(std::lround(sign * kDragLength * axes[axis].y))};
                drag(d,
                     std::string(against ? "against" : "along") + " the " + kAxisNames[axis] +
                         " axis as printed, " + vectorText(axes[axis]),
                     "drag");
            }
        }
        return axes;
    }

    // Any key starts the orbit, a second one stops it. The duration counts
    // from the first picture in which the view has turned.
    void orbit(int orbitMs)
    {
        narrate("a key starts the camera's orbit; it runs for " + std::to_string(orbitMs) +
                " ms once the view begins to turn, then a second key stops it");
        const auto mask = driver::whiteMask(session_.grab());
        session_.connection().tapKey(XK_o);
        driver::Image shown;
        if (!driver::waitUntil(
                [&] {
                    shown = session_.grab();
                    return driver::whiteMask(shown) != mask;
                },
                driver::kDefaultTimeout, driver::Duration{10})) {
            throw driver::Error("the orbit did not turn the view");
        }
        const auto start = Clock::now();
        const auto length = driver::Duration{orbitMs};
        std::vector<std::pair<driver::Image, Clock::time_point>> frames = {{shown, start}};
        driver::waitUntil(
            [&] {
                const auto now = Clock::now();
                if (now - frames.back().second >= kOrbitFrameEvery && now - start < length) {
                    frames.emplace_back(session_.grab(), now);
                }
                return now - start >= length;
            },
            length + driver::kDefaultTimeout, driver::Duration{5});
        session_.connection().tapKey(XK_o);
        const auto stopped = Clock::now();
        const driver::Image still = session_.settled();
        const auto ran = std::chrono::duration_cast<driver::Duration>(stopped - start);
        narrate("the orbit ran for " + std::to_string(ran.count()) +
                " ms after the view began to turn; the picture is at rest again");

        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto next = i + 1 < frames.size() ? frames[i + 1].second : stopped;
            const auto elapsed =
                std::chrono::duration_cast<driver::Duration>(frames[i].second - start);
            frame(frames[i].first, "orbit running", std::to_string(elapsed.count()) + " ms",
                  std::chrono::duration_cast<driver::Duration>(next - frames[i].second));
        }
        frame(still, "orbit stopped", "after " + std::to_string(ran.count()) + " ms", kAnswerPause);
    }

    void finish(const std::string& path)
    {
        gif_.finish();
        narrate("animation saved as " + path + " (" + std::to_string(gif_.frames()) + " frames)");
    }

private:
    launcher::Session& session_;
    pictures::Animation gif_;
};

// The angle in degrees between two printed directions.
double turnBetween(const report::Vector& a, const report::Vector& b)
{
    const double dot = (a.x * b.x + a.y * b.y) / (std::hypot(a.x, a.y) * std::hypot(b.x, b.y));
    return std::acos(std::clamp(dot, -1.0, 1.0)) * 180.0 / M_PI;
}

}  // namespace

namespace {

bool narrationOn = true;

}  // namespace

void setNarrated(bool narrated)
{
    narrationOn = narrated;
}

void narrate(const std::string& text)
{
    if (narrationOn) {
        std::cerr << "demo: " << text << std::endl;
    }
}

int playDemonstration(const Options& options, const std::string& display)
{
    launcher::LaunchOptions launch;
    launch.display = display;
    narrate("starting " + options.binary + " on " +
            (launch.display.empty() ? std::string("a private Xvfb") : "display " + launch.display));
    launcher::Session session({options.binary}, launch);
    session.program().echoTo(stdout);
    narrate("its window is up on display " + session.displayName() + " and the picture at rest");

    const driver::Image start = session.grab();
    if (!options.startPicture.empty()) {
        pictures::writePng(options.startPicture, start);
        narrate("starting picture saved as " + options.startPicture);
    }

    Demo demo(session, options.animation);
    demo.frame(start, "the starting view", "drags begin at the centre", kTitlePause);
    narrate(
        "drags are written (x, y) in pixels, x to the right and y upward as the report prints "
        "them; each begins with a jump of more than 45 px to the centre, which only moves the "
        "program's reference");

    const auto startAxes = demo.explore("the starting view");
    demo.drag({static_cast<int>(kDragLength), 0}, "straight right", "drag");

    demo.orbit(options.orbitMs);

    const auto turnedAxes = demo.explore("the turned view");
    narrate("since the starting view the X axis has turned " +
            degreesToATenth(turnBetween(startAxes[report::X], turnedAxes[report::X])) +
            " degrees on screen, the Y axis " +
            degreesToATenth(turnBetween(startAxes[report::Y], turnedAxes[report::Y])) +
            " degrees and the Z axis " +
            degreesToATenth(turnBetween(startAxes[report::Z], turnedAxes[report::Z])) + " degrees");

    const driver::Image last = session.settled();
    pictures::writePng(options.picture, last);
    narrate("final picture saved as " + options.picture);
    demo.frame(last, "after the demonstration", "the final picture", kFinalPause);
    demo.finish(options.animation);

    narrate("closing the window as a window manager does");
    session.connection().sendDeleteWindow(session.window());
    const auto status = session.program().waitExit();
    while (session.program().readLine(driver::Duration{0})) {
    }
    if (!status) {
        narrate("the program did not end after the close request");
        return 1;
    }
    if (!status->exited) {
        narrate("the program ended by signal " + std::to_string(status->signal));
        return 1;
    }
    narrate("the program ended with status " + std::to_string(status->code));
    return status->code == 0 ? 0 : 1;
}

}  // namespace demo
