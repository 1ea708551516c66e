// What a user meets beyond a single drag: how far a step moves the cube,
// which axis a drag near two of them goes to, a resized window, the command
// line, and the ways the program ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// After GoogleTest: Xlib defines None and Bool as macros.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "session.h"

namespace {

using model::Point;

// ---------------------------------------------------------------------------
// The length of a step

// A drag step in window pixels, y downward, named by its length.
struct StepCase {
    const char* name;
    int dx, dy;
};

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.name;
}

class TenSteps : public ::testing::TestWithParam<StepCase> {};

// Ten steps along X put the cube one unit along X, whether each step is the
// shortest accepted (5 pixels) or the longest (45).
TEST_P(TenSteps, MoveTheCubeOneUnitAlongXWhateverTheirLength)
{
    const StepCase& step = GetParam();
    const model::View view = model::startView();
    // Both lie within a few degrees of X, 30 degrees below the horizontal.
    ASSERT_EQ(model::classify(view, step.dx, -step.dy).command, kMoveXUp);

    e2e::Session session;
    const auto moved = e2e::samplesAlong(model::cubeEdges(view, {1.0, 0.0, 0.0}));
    auto allWhite = [&](const driver::Image& image) {
        return std::all_of(moved.begin(), moved.end(),
                           [&](Point p) { return e2e::colourNear(image, p, model::kWhite); });
    };
    ASSERT_FALSE(allWhite(session.grab())) << "the two places should differ on screen";

    // The pointer may leave the window: the drag goes on outside it.
    session.startDragAt(40, 40);
    for (int i = 1; i <= 10; ++i) {
        session.moveTo(40 + i * step.dx, 40 + i * step.dy);
        report::Block block;
        ASSERT_NO_THROW(block = session.nextReport()) << "step " << i;
        EXPECT_EQ(block.motionX, step.dx);
        EXPECT_EQ(block.motionY, -step.dy);
        EXPECT_EQ(block.action, "X_up");
    }
    session.connection().releaseButton();

    driver::Image after;
    const bool there = driver::waitUntil([&] {
        after = session.grab();
        return allWhite(after);
    });
    for (Point p : moved) {
        EXPECT_TRUE(e2e::colourNear(after, p, model::kWhite))
            << "no cube edge at " << e2e::describe(p);
    }
    EXPECT_TRUE(there);
}

INSTANTIATE_TEST_SUITE_P(EachLength, TenSteps,
                         ::testing::Values(StepCase{"FivePixels", 3, 2},
                                           StepCase{"FortyFivePixels", 28, 17}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The order of the axes

// The view steps into the orbit's turn, step 0 being where a whole turn
// comes back to, on the +X side.
model::View orbitView(int steps)
{
    return model::viewAtOrbitAngle(steps * model::kOrbitStep);
}

// The number of orbit steps, within the first turn, whose view shows the X
// and Z axes as the block prints them; nothing when none does.
std::optional<int> orbitStepsOf(const report::Block& block)
{
    for (int steps = 0; steps < 720; ++steps) {
        const model::Classification c =
            model::classify(orbitView(steps), block.motionX, block.motionY);
        bool fits = true;
        for (int axis : {report::X, report::Z}) {
            const Point printed{block.unit[axis].x, block.unit[axis].y};
            fits = fits && model::length(c.unit[axis] - printed) < 1e-5;
        }
        if (fits) {
            return steps;
        }
    }
    return std::nullopt;
}

// How far a drag is from an axis's line, along or against it, radians.
double offLine(double angle)
{
    return std::fmin(angle, model::kReportPi - angle);
}

// A drag within half a radian of two axes, the later one in the order X, Y, Z
// the nearer.
struct TwoAxisDrag {
    int motionX, motionY;  // y upward
    int first, nearer;     // axes, 0 to 2
};

std::optional<TwoAxisDrag> nearTwoAxes(const model::View& view)
{
    for (int motionX = -12; motionX <= 12; ++motionX) {
        for (int motionY = -12; motionY <= 12; ++motionY) {
            const int length = std::abs(motionX) + std::abs(motionY);
            if (length < 8 || length > 20) {
                continue;
            }
            const model::Classification c = model::classify(view, motionX, motionY);
            for (int first = 0; first < 3; ++first) {
                if (offLine(c.angle[first]) >= model::kTolerance) {
                    continue;
                }
                for (int later = first + 1; later < 3; ++later) {
                    if (offLine(c.angle[later]) < offLine(c.angle[first])) {
                        return TwoAxisDrag{motionX, motionY, first, later};
                    }
                }
                break;
            }
        }
    }
    return std::nullopt;
}

// Every view the orbit reaches (the start view alone excepted) has a drag
// within half a radian of two axes; it goes to the first of them in the order
// X, Y, Z, even when it lies nearer the other.
TEST(Order, ADragNearTwoAxesGoesToTheFirstOfXYZNotTheNearer)
{
    e2e::Session session;
    const auto start = session.grab();
    session.connection().tapKey(XK_o);
    // With the orbit off nothing is drawn: a new picture means an orbit step.
    ASSERT_TRUE(session.changesWithin(start, driver::kDefaultTimeout)) << "no orbit";
    session.connection().tapKey(XK_o);
    session.settled();

    // Straight up, to read the view off the printed axes.
    session.connection().pressButton();
    session.moveTo(120, 200);
    session.moveTo(120, 192);
    report::Block probe;
    ASSERT_NO_THROW(probe = session.nextReport());
    session.connection().releaseButton();
    const auto steps = orbitStepsOf(probe);
    ASSERT_TRUE(steps.has_value()) << "the printed axes fit no view a whole number of steps round";
    ASSERT_GT(*steps, 0);
    const model::View view = orbitView(*steps);

    const auto found = nearTwoAxes(view);
    ASSERT_TRUE(found.has_value()) << "no drag near two axes " << *steps << " steps round";
    const TwoAxisDrag drag = *found;
    // Pressed where the last drag ended, so its first event is the step.
    const int x = 120 + drag.motionX;
    const int y = 192 - drag.motionY;
    session.connection().pressButton();
    session.moveTo(x, y);
    std::vector<std::string> printed;
    ASSERT_NO_THROW(printed = session.nextReport().lines);
    session.connection().releaseButton();
    const char* names[3] = {"X", "Y", "Z"};
    EXPECT_TRUE(
        e2e::sameBlock(printed, model::reportBlock(view, x, y, drag.motionX, drag.motionY), false))
        << *steps << " steps round, the drag nearer " << names[drag.nearer] << " than "
        << names[drag.first];
}

// ---------------------------------------------------------------------------
// A resized window

// A window size and a drag that the stretch turns to another axis.
struct ResizeCase {
    const char* name;
    int width, height;
    int dx, dy;                // window pixels, y downward
    const char* squareAction;  // in the 250 x 250 window
    const char* action;        // in the resized one
};

void PrintTo(const ResizeCase& c, std::ostream* out)
{
    *out << c.name << ", " << c.width << " x " << c.height;
}

class ResizedWindow : public ::testing::TestWithParam<ResizeCase> {};

// With no reshape callback the viewport follows the window while the
// projection keeps its aspect of 1: the picture stretches, and so do the
// on-screen axes that drags are measured against.
TEST_P(ResizedWindow, StretchesThePictureAndTheAxesDragsAreMeasuredAgainst)
{
    const ResizeCase& r = GetParam();
    const model::View view = model::startView();
    ASSERT_EQ(model::actionName(model::classify(view, r.dx, -r.dy).command), r.squareAction);
    ASSERT_EQ(model::actionName(model::classify(view, r.dx, -r.dy, r.width, r.height).command),
              r.action);

    e2e::Session session;
    // No window manager: the server carries the request out at once.
    XResizeWindow(session.connection().raw(), session.window(), static_cast<unsigned>(r.width),
                  static_cast<unsigned>(r.height));
    XSync(session.connection().raw(), False);
    ASSERT_TRUE(driver::waitUntil([&] {
        const driver::Geometry g = session.connection().geometry(session.window());
        return g.width == r.width && g.height == r.height;
    }));

    // The cube's edges where the stretched projection puts them, away from
    // the white circles around the window's centre: those points that lie 30
    // pixels or more from it once the stretch is undone.
    const double toSquareX = static_cast<double>(model::kWindowSize) / r.width;
    const double toSquareY = static_cast<double>(model::kWindowSize) / r.height;
    std::vector<Point> edges;
    for (Point p : e2e::samplesAlong(model::cubeEdges(view, {0, 0, 0}, r.width, r.height), 0.0)) {
        const Point fromCentre{(p.x - r.width / 2.0) * toSquareX,
                               (p.y - r.height / 2.0) * toSquareY};
        if (model::length(fromCentre) > 30.0) {
            edges.push_back(p);
        }
    }
    ASSERT_GE(edges.size(), 60U);
    auto white = [&](const driver::Image& image, Point p) {
        const model::Pixel px = model::pixelOf(p, r.height);
        return driver::colourNear(image, px.col, px.row, model::kWhite);
    };
    driver::Image picture;
    const bool redrawn = driver::waitUntil([&] {
        picture = session.grab();
        return std::all_of(edges.begin(), edges.end(), [&](Point p) { return white(picture, p); });
    });
    for (Point p : edges) {
        EXPECT_TRUE(white(picture, p)) << "no cube edge at " << e2e::describe(p);
    }
    EXPECT_TRUE(redrawn);

    session.connection().pressButton();
    session.moveTo(100, 100);
    session.moveTo(100 + r.dx, 100 + r.dy);
    std::vector<std::string> printed;
    ASSERT_NO_THROW(printed = session.nextReport().lines);
    session.connection().releaseButton();
    EXPECT_TRUE(e2e::sameBlock(
        printed, model::reportBlock(view, 100 + r.dx, 100 + r.dy, r.dx, -r.dy, r.width, r.height),
        false));
}

// Wide, X lies 16 degrees below the horizontal instead of 30, and takes
// straight right; tall, 49 degrees below, it takes a steep drag that the
// square window gives to Y.
INSTANTIATE_TEST_SUITE_P(EachShape, ResizedWindow,
                         ::testing::Values(ResizeCase{"Wide", 500, 250, 8, 0, "UNKNOWN", "X_up"},
                                           ResizeCase{"Tall", 250, 500, 4, 8, "Y_down", "X_up"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The command line

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const ArgumentsCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandLine : public ::testing::TestWithParam<ArgumentsCase> {};

// The window has the title, size and position the program asks for, whatever
// the command line: the toolkit takes its own options and the program has
// none, and nothing is printed.
TEST_P(CommandLine, LeavesTheWindowAsUsualAndPrintsNothing)
{
    const ArgumentsCase& c = GetParam();
    e2e::Session session(c.arguments);
    EXPECT_EQ(session.connection().title(session.window()), model::kTitle);
    const driver::Geometry g = session.connection().geometry(session.window());
    EXPECT_EQ(g.x, model::kWindowX);
    EXPECT_EQ(g.y, model::kWindowY);
    EXPECT_EQ(g.width, model::kWindowSize);
    EXPECT_EQ(g.height, model::kWindowSize);
    EXPECT_EQ(session.program().readLine(driver::Duration{500}), std::nullopt);
    EXPECT_EQ(session.program().stderrText(), "");
    EXPECT_TRUE(session.program().running());
}

INSTANTIATE_TEST_SUITE_P(EachLine, CommandLine,
                         ::testing::Values(ArgumentsCase{"NoArguments", {}},
                                           ArgumentsCase{"GeometryTakenButOverridden",
                                                         {"-geometry", "400x300+50+50"}},
                                           ArgumentsCase{"Help", {"--help"}},
                                           ArgumentsCase{"WordsOfNoMeaning", {"-v", "scene.obj"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineDisplay, ReachesTheNamedServerWithNoDisplayInTheEnvironment)
{
    driver::PrivateDisplay display;
    launcher::LaunchOptions options;
    options.display = display.name();
    options.displayInEnvironment = false;
    launcher::Session session({AXISDRAG_BINARY, "-display", display.name()}, options);

    std::ifstream file("/proc/" + std::to_string(session.program().pid()) + "/environ");
    const std::string entries{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(entries.rfind("DISPLAY=", 0) == 0 ||
                 entries.find(std::string("\0DISPLAY=", 9)) != std::string::npos)
        << "the program was given DISPLAY after all";

    const driver::Geometry g = session.connection().geometry(session.window());
    EXPECT_EQ(g.width, model::kWindowSize);
    EXPECT_EQ(g.height, model::kWindowSize);
    EXPECT_EQ(session.program().stderrText(), "");
}

// ---------------------------------------------------------------------------
// The ways it ends (a window manager's close and the X server's loss are in
// orbit_test.cpp and the robustness tests)

// Closes the program's standard output after one report, as `axisdrag | head`
// does once head has its lines; the next step's report cannot be written.
void closeStdoutThenDrag(launcher::Session& session)
{
    session.connection().pressButton();
    session.moveTo(100, 100);
    session.moveTo(100, 92);
    ASSERT_NO_THROW(session.nextReport());
    session.program().closeStdout();
    session.moveTo(100, 84);
}

// Another client destroys the window: with the orbit off, nothing more comes
// to the program, which waits on until interrupted.
void destroyWindowThenInterrupt(launcher::Session& session)
{
    XDestroyWindow(session.connection().raw(), session.window());
    XSync(session.connection().raw(), False);
    EXPECT_EQ(session.program().waitExit(e2e::kQuietPeriod), std::nullopt)
        << "the program ended with its window";
    ::kill(session.program().pid(), SIGINT);
}

struct EndingCase {
    const char* name;
    // What is done to the program on a display of its own; none starts it
    // with no display at all.
    void (*act)(launcher::Session&);
    bool bySignal;  // value is the signal, else the exit status
    int value;
    const char* stderrText;
};

void PrintTo(const EndingCase& c, std::ostream* out)
{
    *out << c.name;
}

class Ending : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Ending, EndsWithItsStatusAndMessage)
{
    const EndingCase& c = GetParam();
    std::optional<e2e::Session> session;
    std::optional<driver::Process> bare;
    driver::Process* program = nullptr;
    if (c.act == nullptr) {
        bare.emplace(std::vector<std::string>{AXISDRAG_BINARY}, "");
        program = &*bare;
    } else {
        session.emplace();
        c.act(*session);
        program = &session->program();
    }
    const auto status = program->waitExit();
    ASSERT_TRUE(status.has_value()) << "still running";
    if (c.bySignal) {
        EXPECT_FALSE(status->exited) << "exit status " << status->code;
        EXPECT_EQ(status->signal, c.value);
    } else {
        EXPECT_TRUE(status->exited) << "ended by signal " << status->signal;
        EXPECT_EQ(status->code, c.value);
    }
    EXPECT_EQ(program->stderrText(), c.stderrText);
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, Ending,
    ::testing::Values(EndingCase{"NoDisplay", nullptr, false, 1,
                                 "freeglut (" AXISDRAG_BINARY "): failed to open display ''\n"},
                      EndingCase{"StdoutClosed", closeStdoutThenDrag, true, SIGPIPE, ""},
                      EndingCase{"WindowDestroyedThenInterrupted", destroyWindowThenInterrupt, true,
                                 SIGINT, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
