// A scripted demonstration of axisdrag for machines without a display. In
// the starting view a probe drag straight up makes the report print where the
// axes lie on screen; then one drag along and one against each of them, and
// one straight right. A key starts the camera's orbit and a second one stops
// it; in the turned view a new probe reads the turned axes, and the drags
// along and against each are made again. Every answer is told from the report
// block the drag printed: its action line and its angles.
//
// Standard output carries the program's report exactly as it prints it, and
// nothing else; the narration goes to standard error, each line beginning
// with "demo: ". Besides the final picture (PNG) it saves an animation (GIF)
// of the session, each frame captioned with the step it shows.
#include <X11/keysym.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "animation.h"
#include "app/window.h"
#include "launcher.h"
#include "pictures.h"
#include "report.h"
#include "xdriver.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: axisdrag-demo [options] <axisdrag binary>\n"
    "  --picture PATH        the final picture, PNG (default axisdrag-demo.png)\n"
    "  --animation PATH      the animation of the session, GIF (default axisdrag-demo.gif)\n"
    "  --orbit-ms N          how long the orbit runs once the view turns, ms (default 1500)\n"
    "  --start-picture PATH  also save the starting picture, PNG\n"
    "Uses the X server named by DISPLAY, or a private Xvfb when DISPLAY is unset or empty.\n";

struct Options {
    std::string binary;
    std::string picture = "axisdrag-demo.png";
    std::string animation = "axisdrag-demo.gif";
    std::string startPicture;
    int orbitMs = 1500;
};

// Every drag starts at the window's centre.
constexpr int kCentreX = windowWidth / 2;
constexpr int kCentreY = windowHeight / 2;

// Length of a drag along an axis, pixels: well inside the 5 to 45 (|dx| + |dy|)
// that the program takes as one step, and long enough that rounding to whole
// pixels turns it by a few degrees at most.
constexpr double kDragLength = 10.0;

// 0.5 radian in the report's degrees, which it converts with pi = 3.14159.
constexpr double kToleranceDegrees = 0.5 * 180.0 / 3.14159;

// How long the animation dwells on each answer, on the first and the last
// picture, and at most how often it takes a frame of the orbit.
constexpr xdriver::Duration kAnswerPause{800};
constexpr xdriver::Duration kTitlePause{1500};
constexpr xdriver::Duration kFinalPause{2500};
constexpr xdriver::Duration kOrbitFrameEvery{100};

// Time for the frame that an accepted step asks for.
constexpr xdriver::Duration kRedrawTimeout{2000};

const char* const kAxisNames[3] = {"X", "Y", "Z"};

void narrate(const std::string& text)
{
    std::cerr << "demo: " << text << std::endl;
}

// A value as the report prints it: six significant digits.
std::string printed(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Degrees to a tenth, never "-0.0".
std::string degrees(double value)
{
    // Adding zero turns a negative zero into zero.
    const double rounded = std::round(value * 10.0) / 10.0 + 0.0;
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << rounded;
    return out.str();
}

std::string vectorText(const report::Vector& v)
{
    return "(" + printed(v.x) + ", " + printed(v.y) + ")";
}

// A drag step as the report gives it: pixels, x to the right, y upward.
struct Drag {
    int dx = 0;
    int dy = 0;
};

std::string dragText(const Drag& d)
{
    return "(" + std::to_string(d.dx) + ", " + std::to_string(d.dy) + ")";
}

// The drag's direction or its opposite against one axis: how far off it is,
// in the report's degrees.
struct Match {
    int axis = report::X;
    bool against = false;
    double offset = 0.0;
};

std::string nameOf(const Match& m)
{
    return std::string(m.against ? "the opposite of the " : "the ") + kAxisNames[m.axis] + " axis";
}

std::string shortName(const Match& m)
{
    return std::string(m.against ? "\u2212" : "") + kAxisNames[m.axis];
}

// Along and against each axis, in the order the program tries them.
std::vector<Match> matchesOf(const report::Block& block)
{
    std::vector<Match> all;
    for (int axis = report::X; axis <= report::Z; ++axis) {
        all.push_back({axis, false, block.degrees[axis]});
        all.push_back({axis, true, 180.0 - block.degrees[axis]});
    }
    return all;
}

std::optional<Match> matchNamed(const std::vector<Match>& all, const std::string& action)
{
    for (const Match& m : all) {
        if (action == std::string(kAxisNames[m.axis]) + (m.against ? "_down" : "_up")) {
            return m;
        }
    }
    return std::nullopt;
}

// What the answer means, from the block alone: for the narration, and short
// for a caption.
struct Explanation {
    std::string text;
    std::string caption;
};

Explanation explain(const report::Block& block)
{
    if (!block.classified) {
        return {"the report printed no angles: the program found no direction to compare",
                "no angles printed"};
    }
    const std::vector<Match> all = matchesOf(block);
    std::vector<Match> within;
    std::copy_if(all.begin(), all.end(), std::back_inserter(within),
                 [](const Match& m) { return m.offset < kToleranceDegrees; });

    if (block.action == "UNKNOWN") {
        if (!within.empty()) {
            return {"although " + nameOf(within.front()) + " lies " +
                        degrees(within.front().offset) + " degrees off, within 0.5 radian",
                    "UNKNOWN although " + shortName(within.front()) + " is near"};
        }
        const Match nearest =
            *std::min_element(all.begin(), all.end(),
                              [](const Match& a, const Match& b) { return a.offset < b.offset; });
        return {
            "no axis lies within 0.5 radian (28.6 degrees) of the drag or of its opposite; the "
            "nearest is " +
                nameOf(nearest) + ", " + degrees(nearest.offset) + " degrees off",
            "none within 28.6\u00b0; " + shortName(nearest) + " " + degrees(nearest.offset) +
                "\u00b0 off"};
    }

    const std::optional<Match> named = matchNamed(all, block.action);
    if (!named || named->offset >= kToleranceDegrees) {
        return {"which the printed angles do not give: no axis it names lies within 0.5 radian",
                "not what the angles give"};
    }
    const Match& first = within.front();
    if (first.axis != named->axis || first.against != named->against) {
        return {"although the order X, Y, Z puts " + nameOf(first) + " first, " +
                    degrees(first.offset) + " degrees off",
                "not what the order gives"};
    }

    Explanation e{"the drag lies " + degrees(named->offset) + " degrees from " + nameOf(*named),
                  degrees(named->offset) + "\u00b0 from " + shortName(*named)};
    if (within.size() > 1) {
        std::string others;
        std::string otherNames;
        for (std::size_t i = 1; i < within.size(); ++i) {
            others += (i > 1 ? " and " : "") + nameOf(within[i]) + ", " +
                      degrees(within[i].offset) + " degrees off,";
            otherNames += (i > 1 ? ", " : "") + shortName(within[i]);
        }
        e.text += "; the order X, Y, Z decided, as " + others +
                  (within.size() > 2 ? " lie" : " lies") + " within 0.5 radian too";
        e.caption += "; " + otherNames + " too: order decides";
    }
    return e;
}

// The window's picture with a caption strip under it.
class Captioner {
public:
    static constexpr int kStripHeight = 40;

    // title in the first line, detail smaller in the second; a drag is drawn
    // as an arrow at the right end of the strip.
    static xdriver::Image compose(const xdriver::Image& picture, const std::string& title,
                                  const std::string& detail, const std::optional<Drag>& drag)
    {
        const int width = picture.width;
        const xdriver::Surface surface = xdriver::surfaceOf(picture, picture.height + kStripHeight);

        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                                    cairo_destroy);
        cairo_t* g = cr.get();
        const double top = picture.height;
        cairo_set_source_rgb(g, 0.16, 0.16, 0.18);
        cairo_rectangle(g, 0, top, width, kStripHeight);
        cairo_fill(g);
        cairo_set_source_rgb(g, 0.35, 0.35, 0.4);
        cairo_rectangle(g, 0, top, width, 1);
        cairo_fill(g);

        const double textWidth = width - (drag ? 44.0 : 12.0);
        fitText(g, title, 14.0, textWidth, true);
        cairo_set_source_rgb(g, 1.0, 1.0, 1.0);
        cairo_move_to(g, 7, top + 17);
        cairo_show_text(g, title.c_str());

        fitText(g, detail, 11.0, textWidth, false);
        cairo_set_source_rgb(g, 0.78, 0.78, 0.82);
        cairo_move_to(g, 7, top + 33);
        cairo_show_text(g, detail.c_str());

        if (drag) {
            drawArrow(g, width - 22.0, top + kStripHeight / 2.0, *drag);
        }
        return xdriver::imageOf(surface.get());
    }

private:
    // The tools' font, at the size at which text fits the width, at most size.
    static void fitText(cairo_t* g, const std::string& text, double size, double width, bool bold)
    {
        xdriver::selectFont(g, size, bold);
        cairo_text_extents_t extents{};
        cairo_text_extents(g, text.c_str(), &extents);
        if (extents.x_advance > width) {
            cairo_set_font_size(g, size * width / extents.x_advance);
        }
    }

    // The drag's direction, 28 pixels long whatever its length; screen y is
    // downward, the drag's upward.
    static void drawArrow(cairo_t* g, double cx, double cy, const Drag& d)
    {
        const double length = std::hypot(d.dx, d.dy);
        if (length == 0.0) {
            return;
        }
        const double ux = d.dx / length;
        const double uy = -d.dy / length;
        constexpr double kHalf = 14.0;
        constexpr double kHead = 6.0;
        const double tipX = cx + ux * kHalf;
        const double tipY = cy + uy * kHalf;
        cairo_set_source_rgb(g, 1.0, 0.85, 0.2);
        cairo_set_line_width(g, 2.5);
        cairo_set_line_cap(g, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(g, cx - ux * kHalf, cy - uy * kHalf);
        cairo_line_to(g, tipX - ux * kHead * 0.5, tipY - uy * kHead * 0.5);
        cairo_stroke(g);
        cairo_move_to(g, tipX, tipY);
        cairo_line_to(g, tipX - ux * kHead * 1.6 - uy * kHead,
                      tipY - uy * kHead * 1.6 + ux * kHead);
        cairo_line_to(g, tipX - ux * kHead * 1.6 + uy * kHead,
                      tipY - uy * kHead * 1.6 - ux * kHead);
        cairo_close_path(g);
        cairo_fill(g);
    }
};

class Demo {
public:
    Demo(xdriver::Session& session, const std::string& animationPath)
        : session_(session),
          gif_(animationPath, windowWidth, windowHeight + Captioner::kStripHeight)
    {}

    void frame(const xdriver::Image& picture, const std::string& title, const std::string& detail,
               xdriver::Duration delay, const std::optional<Drag>& drag = std::nullopt)
    {
        gif_.add(Captioner::compose(picture, title, detail, drag), delay);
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
        const xdriver::Image before = session_.grab();
        // The program sees no button presses, only moves with a button held.
        // The last drag left its reference within a drag's length of the
        // centre, far from the corner where startDragAt presses the button:
        // the move there after the press and the move on to the centre are
        // both jumps, which only set the reference (the first move of all
        // sets it too), so the step that follows is measured from the centre.
        session_.startDragAt(kCentreX, kCentreY);
        session_.moveTo(toX, toY);
        report::Block block = session_.nextReport();
        session_.x().releaseButton();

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
            throw xdriver::Error("the probe's report printed no axes");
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
        const auto mask = xdriver::whiteMask(session_.grab());
        session_.x().tapKey(XK_o);
        xdriver::Image shown;
        if (!xdriver::waitUntil(
                [&] {
                    shown = session_.grab();
                    return xdriver::whiteMask(shown) != mask;
                },
                xdriver::kDefaultTimeout, xdriver::Duration{10})) {
            throw xdriver::Error("the orbit did not turn the view");
        }
        const auto start = Clock::now();
        const auto length = xdriver::Duration{orbitMs};
        std::vector<std::pair<xdriver::Image, Clock::time_point>> frames = {{shown, start}};
        xdriver::waitUntil(
            [&] {
                const auto now = Clock::now();
                if (now - frames.back().second >= kOrbitFrameEvery && now - start < length) {
                    frames.emplace_back(session_.grab(), now);
                }
                return now - start >= length;
            },
            length + xdriver::kDefaultTimeout, xdriver::Duration{5});
        session_.x().tapKey(XK_o);
        const auto stopped = Clock::now();
        const xdriver::Image still = session_.settled();
        const auto ran = std::chrono::duration_cast<xdriver::Duration>(stopped - start);
        narrate("the orbit ran for " + std::to_string(ran.count()) +
                " ms after the view began to turn; the picture is at rest again");

        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto next = i + 1 < frames.size() ? frames[i + 1].second : stopped;
            const auto elapsed =
                std::chrono::duration_cast<xdriver::Duration>(frames[i].second - start);
            frame(frames[i].first, "orbit running", std::to_string(elapsed.count()) + " ms",
                  std::chrono::duration_cast<xdriver::Duration>(next - frames[i].second));
        }
        frame(still, "orbit stopped", "after " + std::to_string(ran.count()) + " ms", kAnswerPause);
    }

    void finish(const std::string& path)
    {
        gif_.finish();
        narrate("animation saved as " + path + " (" + std::to_string(gif_.frames()) + " frames)");
    }

private:
    xdriver::Session& session_;
    xdriver::Animation gif_;
};

// The angle in degrees between two printed directions.
double turnBetween(const report::Vector& a, const report::Vector& b)
{
    const double dot = (a.x * b.x + a.y * b.y) / (std::hypot(a.x, a.y) * std::hypot(b.x, b.y));
    return std::acos(std::clamp(dot, -1.0, 1.0)) * 180.0 / M_PI;
}

int run(const Options& options)
{
    const char* env = std::getenv("DISPLAY");
    xdriver::LaunchOptions launch;
    launch.display = env != nullptr ? env : "";
    narrate("starting " + options.binary + " on " +
            (launch.display.empty() ? std::string("a private Xvfb") : "display " + launch.display));
    xdriver::Session session({options.binary}, launch);
    session.program().echoTo(stdout);
    narrate("its window is up on display " + session.displayName() + " and the picture at rest");

    const xdriver::Image start = session.grab();
    if (!options.startPicture.empty()) {
        xdriver::writePng(options.startPicture, start);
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
            degrees(turnBetween(startAxes[report::X], turnedAxes[report::X])) +
            " degrees on screen, the Y axis " +
            degrees(turnBetween(startAxes[report::Y], turnedAxes[report::Y])) +
            " degrees and the Z axis " +
            degrees(turnBetween(startAxes[report::Z], turnedAxes[report::Z])) + " degrees");

    const xdriver::Image last = session.settled();
    xdriver::writePng(options.picture, last);
    narrate("final picture saved as " + options.picture);
    demo.frame(last, "after the demonstration", "the final picture", kFinalPause);
    demo.finish(options.animation);

    narrate("closing the window as a window manager does");
    session.x().sendDeleteWindow(session.window());
    const auto status = session.program().waitExit();
    while (session.program().readLine(xdriver::Duration{0})) {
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

std::optional<Options> parseArguments(int argc, char** argv)
{
    Options options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--picture" && hasValue) {
            options.picture = args[++i];
        } else if (arg == "--animation" && hasValue) {
            options.animation = args[++i];
        } else if (arg == "--start-picture" && hasValue) {
            options.startPicture = args[++i];
        } else if (arg == "--orbit-ms" && hasValue) {
            const std::string& value = args[++i];
            char* end = nullptr;
            const long ms = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || ms < 0 || ms > 600000) {
                std::cerr << "axisdrag-demo: --orbit-ms takes 0 to 600000, not " << value << '\n';
                return std::nullopt;
            }
            options.orbitMs = static_cast<int>(ms);
        } else if (!arg.empty() && arg[0] != '-' && options.binary.empty()) {
            options.binary = arg;
        } else {
            std::cerr << "axisdrag-demo: unexpected argument " << arg << '\n';
            return std::nullopt;
        }
    }
    if (options.binary.empty()) {
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cerr << kUsage;
        return 0;
    }
    const std::optional<Options> options = parseArguments(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        return run(*options);
    } catch (const std::exception& e) {
        narrate(std::string("failed: ") + e.what());
        return 1;
    }
}
