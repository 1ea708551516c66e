// axisdrag-map: draws which action the program gives a drag in every
// direction, in the starting view or after some orbit steps, as PNG or SVG,
// or as an animation over one whole orbit; --list prints the arcs.
//
// The map comes from the program's own code, run in a window of the
// program's size: on the X server named by DISPLAY, or on a private Xvfb
// when DISPLAY is unset. Standard output carries only the --list table
// (or --help and --version); errors, notes and progress go to standard
// error.
#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "animation.h"
#include "app/graphics.h"
#include "app/window.h"
#include "camera/camera.h"
#include "cli.h"
#include "decision_map.h"
#include "map_picture.h"
#include "shown_window.h"
#include "xdriver.h"

namespace {

// Begins the program's notes, progress and version text; openProgramWindow() also hands it to the
// toolkit.
const char* const kTool = "axisdrag-map";

const char* const kHelp = R"(usage: axisdrag-map [options]

Draws which action axisdrag gives a drag in every direction, in one view:
the starting view, or the view after some steps of the camera's orbit. Every
direction is classified by the program's own code, in a window of the
program's size on the X server named by DISPLAY, or on a private Xvfb when
DISPLAY is unset or empty.

What to write (one or more):
  --png FILE          the map as a PNG picture; FILE ends in .png
  --svg FILE          the map as an SVG drawing; FILE ends in .svg
  --animate FILE      the map over one whole orbit as a GIF animation, always
                      from the starting view; FILE ends in .gif
  --list              the regions of directions as a table on standard output:
                      a header line, then one region a line with its start,
                      end and width in degrees, counter-clockwise from a drag
                      straight right and within [0, 360), and its action; the
                      region that crosses 0 is the one whose end is below its
                      start

Which view and how big:
  --orbit-steps N     the view after N orbit steps of 0.5 degrees (720 make a
                      turn), for --png, --svg and --list; 0 to 1000000,
                      default 0 (the starting view)
  --frame-every N     for --animate, a frame every N orbit steps; 1 to 720,
                      default 8 (90 frames)
  --size PIXELS       the width of the pictures; 200 to 4000, default 500

Other:
  --quiet             no progress and no notes on standard error, only errors
  --help              this text, then exit
  --version           the version, then exit

Exit status: 0 when everything was written, 1 when something failed (the
reason on standard error, naming what failed), 2 for a usage error.

Examples:
  axisdrag-map --png start.png                     # the starting view
  axisdrag-map --orbit-steps 30 --svg turned.svg   # after 30 orbit steps
  axisdrag-map --animate orbit.gif                 # one whole orbit
  axisdrag-map --orbit-steps 30 --list             # the regions as a table
)";

// Idle calls in one turn of the program's orbit.
constexpr int kStepsPerTurn = 720;

// How long each frame of an animation is shown.
constexpr xdriver::Duration kFrameDelay{100};

// An empty file name means that output was not asked for, so parseOptions() and run() test the
// strings instead of separate flags. The defaults describe the starting view, 90 animation frames
// and pictures 500 pixels wide.
struct Options {
    int orbitSteps = 0;
    std::string png;
    std::string svg;
    std::string animation;
    int frameEvery = 8;
    int size = 500;
    bool list = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
    // Whether these were given, for the checks of what they apply to.
    bool orbitStepsGiven = false;
    // A flag is needed because the value cannot tell: --frame-every 8 stores the same number as
    // leaving the option out, yet without --animate it must be refused.
    bool frameEveryGiven = false;
    bool sizeGiven = false;
};

// The options of the command line; UsageError when it makes no sense.
Options parseOptions(int argc, char** argv)
{
    // The handlers in the table write into this object by reference, so it has to outlive the call
    // to cli::parse().
    Options o;
    // An entry holds the option's name, what its value is called in messages, and the handler that
    // stores it. The middle text is empty for --list, whose handler ignores its argument.
    std::vector<cli::Option> table = {
        {"--png", "a file name", [&o](const std::string& v) { o.png = v; }},
        {"--svg", "a file name", [&o](const std::string& v) { o.svg = v; }},
        {"--animate", "a file name", [&o](const std::string& v) { o.animation = v; }},
        {"--list", "", [&o](const std::string& /*v*/) { o.list = true; }},
        {"--orbit-steps", "a number",
         [&o](const std::string& v) {
             o.orbitSteps = cli::wholeNumber("--orbit-steps", v, 0, 1000000);
             o.orbitStepsGiven = true;
         }},
        {"--frame-every", "a number",
         [&o](const std::string& v) {
             o.frameEvery = cli::wholeNumber("--frame-every", v, 1, kStepsPerTurn);
             o.frameEveryGiven = true;
         }},
        {"--size", "a number",
         [&o](const std::string& v) {
             o.size = cli::wholeNumber("--size", v, 200, 4000);
             o.sizeGiven = true;
         }},
    };
    // The shared options join the same table, so a single parse handles them together with this
    // tool's own.
    const std::vector<cli::Option> common = cli::commonOptions(o.quiet, o.help, o.version);
    table.insert(table.end(), common.begin(), common.end());
    const std::vector<std::string> rest = cli::parse(argc, argv, table);
    // Returning before the checks lets --help or --version stand alone; otherwise they would fail
    // below with "nothing to write".
    if (o.help || o.version) {
        return o;
    }
    if (!rest.empty()) {
        throw cli::UsageError("unexpected argument " + rest.front());
    }
    if (!o.png.empty()) {
        cli::requireExtension("--png", o.png, ".png");
    }
    if (!o.svg.empty()) {
        cli::requireExtension("--svg", o.svg, ".svg");
    }
    if (!o.animation.empty()) {
        cli::requireExtension("--animate", o.animation, ".gif");
    }
    // True when an output shows one chosen view. The table counts as well, since it is made from
    // the same picture as the PNG and the SVG.
    const bool still = !o.png.empty() || !o.svg.empty() || o.list;
    if (!still && o.animation.empty()) {
        throw cli::UsageError("nothing to write; give --png, --svg, --animate or --list");
    }
    // Refused even for --orbit-steps 0, because the flag is tested and not the number. Together
    // with --png and --animate it is accepted, and then moves the still picture while the
    // animation still starts from the beginning.
    if (o.orbitStepsGiven && !still) {
        throw cli::UsageError(
            "--orbit-steps chooses the view of --png, --svg and --list; --animate always shows "
            "the whole orbit");
    }
    if (o.frameEveryGiven && o.animation.empty()) {
        throw cli::UsageError("--frame-every applies to --animate only");
    }
    if (o.sizeGiven && o.png.empty() && o.svg.empty() && o.animation.empty()) {
        throw cli::UsageError("--size sets the width of pictures, and --list draws none");
    }
    return o;
}

// The toolkit's connection, closed before a private server is stopped,
// whatever way the map ends.
class ToolkitSession {
public:
    // Nothing is opened here, so the object is complete before openProgramWindow() runs and its
    // destructor cleans up even when that call throws halfway.
    ToolkitSession() = default;
    // The window goes first, while the toolkit that owns it is still running. Both members are
    // tested because opening may have stopped before either was set.
    ~ToolkitSession()
    {
        if (window_ != 0) {
            glutDestroyWindow(window_);
        }
        if (started_) {
            glutExit();
        }
    }
    // Neither copied nor moved: a second object holding the same window number would destroy the
    // window and shut the toolkit down twice.
    ToolkitSession(const ToolkitSession&) = delete;
    ToolkitSession& operator=(const ToolkitSession&) = delete;
    ToolkitSession(ToolkitSession&&) = delete;
    ToolkitSession& operator=(ToolkitSession&&) = delete;

    // A window of the program's size whose viewport the toolkit has set,
    // with the program's start-up graphics state and camera.
    void openProgramWindow();

private:
    bool started_ = false;
    int window_ = 0;
};

// The order matters: the toolkit must run before a window can exist, and the GL calls further down
// need that window's context. The camera is left in the starting view, which run() relies on when
// it counts orbit steps.
void ToolkitSession::openProgramWindow()
{
    glwindow::initToolkit(kTool);
    // Set after initToolkit() has returned, so the destructor does not call glutExit() for a
    // toolkit that failed to start.
    started_ = true;
    // Stored before the wait, so that a timeout still leaves the destructor a window to close.
    window_ = createProgramWindow();
    // The map window draws nothing: its display callback only says it is shown.
    if (!glwindow::awaitShown({window_}, xdriver::kDefaultTimeout)) {
        throw xdriver::Error("the map's window was never shown");
    }
    // GL fills in x, y, width and height, so the size is in elements 2 and 3.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] != windowWidth || viewport[3] != windowHeight) {
        std::cerr << "axisdrag-map: the window was shown at " << viewport[2] << " x " << viewport[3]
                  << "; mapping the program's " << windowWidth << " x " << windowHeight
                  << " instead\n";
        // A window manager may give the window another size. Putting the viewport back to the
        // program's size keeps the projected directions those of the program and not of the window
        // as shown.
        glViewport(0, 0, windowWidth, windowHeight);
    }
    initGraphics();
    initCamera();
}

// The picture's second line: the eye, unless the title names it already.
std::string subtitleOf(int orbitSteps, const CameraState& cam)
{
    // With no steps the view is the starting one, so the line explains the directions in place of
    // the eye's position.
    if (orbitSteps == 0) {
        return "drag directions as on the screen, up is up";
    }
    std::ostringstream text;
    // Without std::fixed the precision counts significant digits, so 12.3456 is printed as 12.35
    // and 0.5 stays 0.5.
    text << std::setprecision(4) << "eye (" << cam.eyeX << ", " << cam.eyeY << ", " << cam.eyeZ
         << "); up is up on the screen";
    return text.str();
}

// Reads the global camera as it stands; orbitSteps supplies the wording and moves nothing. The
// caller must already have advanced the camera by that many steps, or the title would describe
// another view.
decisionMap::Picture pictureOfCurrentView(int orbitSteps)
{
    return {decisionMap::mapCurrentView(), decisionMap::describeView(orbitSteps, camera),
            subtitleOf(orbitSteps, camera)};
}

double toDegrees(double radians)
{
    return radians * 180.0 / M_PI;
}

// The regions in order of their start within [0, 360) degrees; the one
// crossing 0 ends below its start. A map of one region is the whole circle.
void printRegions(const decisionMap::Map& map)
{
    // A copy, because the angles are rewritten and reordered here while the picture's own map
    // stays as it was.
    std::vector<decisionMap::Arc> regions = map.actions;
    for (decisionMap::Arc& region : regions) {
        // Taken before start is overwritten, since the one-region case below needs the original
        // difference.
        const double width = region.end - region.start;
        region.start = decisionMap::normalizedAngle(region.start);
        // For a single region, normalizing both ends would bring them to the same angle. Adding
        // the width instead keeps the end a turn further on: an arc from 0 to 360 degrees is
        // printed as 0 and 360, not as 0 and 0.
        region.end =
            regions.size() == 1 ? region.start + width : decisionMap::normalizedAngle(region.end);
    }
    std::sort(
        regions.begin(), regions.end(),
        [](const decisionMap::Arc& a, const decisionMap::Arc& b) { return a.start < b.start; });
    std::cout << "start_deg end_deg width_deg action\n" << std::fixed << std::setprecision(7);
    for (const decisionMap::Arc& region : regions) {
        // An end that is not above its start lies past 0, so a turn is added: from 350 to 10
        // degrees gives 10 + 360 - 350 = 20.
        const double width = region.end > region.start ? region.end - region.start
                                                       : region.end + 2.0 * M_PI - region.start;
        std::cout << toDegrees(region.start) << ' ' << toDegrees(region.end) << ' '
                  << toDegrees(width) << ' ' << decisionMap::actionName(region.command) << '\n';
    }
    std::cout.flush();
    // Tested after the flush, because buffered output may fail only when it is really written, for
    // example to a full disk.
    if (!std::cout) {
        throw xdriver::Error("cannot write the table to standard output");
    }
}

// Walks the camera through one turn and turns the view into a picture at regular steps. It needs
// the open window and leaves the global camera moved.
void animate(const Options& options)
{
    const decisionMap::Layout layout = decisionMap::layoutFor(options.size);
    // The layout comes from the same size that renderMap() is given below, so the frames match the
    // dimensions the animation was opened with.
    xdriver::Animation gif(options.animation, layout.width, layout.height);
    // Rounded up, because step 0 always gives a frame: every 7 steps there are (720 + 6) / 7 = 103
    // frames, the last at step 714.
    const int frames = (kStepsPerTurn + options.frameEvery - 1) / options.frameEvery;
    cli::ProgressLine progress(kTool, cli::chatty(options.quiet));
    // Undoes the steps run() may have taken for a still picture, so that the first frame is the
    // starting view.
    initCamera();
    for (int step = 0; step < kStepsPerTurn; ++step) {
        if (step % options.frameEvery == 0) {
            progress.show(options.animation + ": frame " +
                          std::to_string(step / options.frameEvery + 1) + " of " +
                          std::to_string(frames));
            // Added before the camera moves, so the frame shows the view after exactly step steps.
            // The view after step 720 is not drawn; it would repeat the first frame when the
            // animation loops.
            gif.add(decisionMap::renderMap(pictureOfCurrentView(step), options.size), kFrameDelay);
        }
        // Runs on the steps without a frame too, as the orbit advances in single steps.
        stepOrbit(camera);
    }
    // Finished before the message, so "wrote" is not reported when finishing throws.
    gif.finish();
    progress.clear();
    if (cli::chatty(options.quiet)) {
        cli::say(kTool, "wrote " + options.animation + ": " + std::to_string(gif.frames()) +
                            " frames over one orbit");
    }
}

int run(const Options& options)
{
    // Declared before the toolkit session, and so destroyed after it: the connection to the server
    // is closed before the server stops.
    std::unique_ptr<xdriver::PrivateDisplay> ownDisplay;
    if (cli::displayToUse().empty()) {
        ownDisplay = std::make_unique<xdriver::PrivateDisplay>();
        // Must come before the toolkit starts, which finds its server through this variable. The
        // last argument replaces a DISPLAY that is set but empty.
        setenv("DISPLAY", ownDisplay->name().c_str(), 1);
    }
    ToolkitSession toolkit;
    toolkit.openProgramWindow();

    if (!options.png.empty() || !options.svg.empty() || options.list) {
        for (int i = 0; i < options.orbitSteps; ++i) {
            stepOrbit(camera);
        }
        // One picture serves the PNG, the SVG and the table, so they agree on the view and the
        // directions are classified once.
        const decisionMap::Picture picture = pictureOfCurrentView(options.orbitSteps);
        if (!options.png.empty()) {
            decisionMap::writeMapPng(options.png, picture, options.size);
            if (cli::chatty(options.quiet)) {
                cli::say(kTool, "wrote " + options.png + ": " + picture.title);
            }
        }
        if (!options.svg.empty()) {
            decisionMap::writeMapSvg(options.svg, picture, options.size);
            if (cli::chatty(options.quiet)) {
                cli::say(kTool, "wrote " + options.svg + ": " + picture.title);
            }
        }
        if (options.list) {
            printRegions(picture.map);
        }
    }
    if (!options.animation.empty()) {
        // Comes after the still outputs because it resets and moves the camera they depend on.
        animate(options);
    }
    return cli::kExitDone;
}

}  // namespace

int main(int argc, char** argv)
{
    return cli::run(kTool, [argc, argv] {
        // Parsed inside the callable, so a UsageError reaches cli::run(), and before run(), so
        // help, version and usage errors need no X server.
        const Options options = parseOptions(argc, argv);
        if (options.help) {
            std::cout << kHelp;
            return cli::kExitDone;
        }
        if (options.version) {
            std::cout << kTool << " (axisdrag) " << cli::kVersion << '\n';
            return cli::kExitDone;
        }
        return run(options);
    });
}
