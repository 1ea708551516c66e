// The decision maps of axisdrag-map against the program's classifier, the
// tests' own model of the view (model.h) and borders worked out by hand,
// in the starting view and in views the orbit turns to; and one rendered map
// read back as pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "common/cout_redirect.h"
#include "common/decision_map/decision_map.h"
#include "common/decision_words/decision_words.h"
#include "model/decision.h"
#include "model/facts.h"
#include "model/orbit.h"
#include "model/projection.h"
#include "model/vectors.h"
#include "src/camera/camera.h"
#include "src/interaction/classify.h"
#include "tests/support/start_state.h"
#include "tools/map/map_picture.h"

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

double degrees(double radians)
{
    return radians * 180.0 / M_PI;
}

// The shortest way round the circle from a to b, radians.
double angleBetween(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), kTwoPi);
    return std::min(d, kTwoPi - d);
}

const MoveCommand kAlong[3] = {kMoveXUp, kMoveYUp, kMoveZUp};
const MoveCommand kAgainst[3] = {kMoveXDown, kMoveYDown, kMoveZDown};

// What the model says about a drag in the direction: every match of the six
// tests, in the order X, Y, Z and along before against.
std::vector<MoveCommand> modelMatches(const model::View& view, double direction)
{
    const model::Classification c = model::classify(view, std::cos(direction), std::sin(direction));
    const std::vector<model::Match> matches = model::matches(c.angle);
    std::vector<MoveCommand> commands(matches.size());
    std::transform(matches.begin(), matches.end(), commands.begin(),
                   [](const model::Match& m) { return m.command; });
    return commands;
}

bool inArc(double start, double end, double direction)
{
    const double t = start + decisionMap::normalizedAngle(direction - start);
    return t >= start && t < end;
}

// The program's own camera, taken round its orbit, and its output to
// std::cout collected.
class DecisionMap : public ::testing::Test {
protected:
    void SetUp() override { restoreStartUpState(); }
    void TearDown() override { restoreStartUpState(); }

    static void turn(int steps)
    {
        initCamera();
        for (int i = 0; i < steps; ++i) {
            stepOrbit(camera);
        }
    }

    // The program's classifier on a drag of length 10 in the direction.
    MoveCommand classifierSays(double direction)
    {
        const MoveCommand command =
            classifyDrag(10.0 * std::cos(direction), 10.0 * std::sin(direction));
        output.take();
        return command;
    }

    CoutRedirect output{CoutRedirect::Into::Text};
};

TEST_F(DecisionMap, StartingViewDirectionsWorkedOutByHand)
{
    // On screen X runs 30 degrees below the rightward horizontal, Y straight
    // up, Z 30 degrees below the leftward horizontal.
    struct Case {
        const char* what;
        double motionX;
        double motionY;
        MoveCommand expected;
    };
    const Case cases[] = {
        {"straight right, 30 degrees off X and Z against", 1, 0, kMoveNone},
        {"straight left, 30 degrees off Z and X against", -1, 0, kMoveNone},
        {"straight up", 0, 1, kMoveYUp},
        {"straight down", 0, -1, kMoveYDown},
        {"right and down, 2 degrees off X", 8, -5, kMoveXUp},
        {"left and up, against X", -8, 5, kMoveXDown},
        {"left and down, along Z", -8, -5, kMoveZUp},
        {"right and up, against Z", 8, 5, kMoveZDown},
    };
    const decisionMap::Map map = decisionMap::mapCurrentView();
    for (const Case& c : cases) {
        const double direction = std::atan2(c.motionY, c.motionX);
        EXPECT_EQ(decisionMap::actionAt(map, direction), c.expected) << c.what;
        EXPECT_EQ(classifierSays(direction), c.expected) << c.what;
    }
}

TEST_F(DecisionMap, StartingViewBordersWorkedOutByHand)
{
    // Each axis's wedge reaches 0.5 radian either side of it; the against
    // test compares 3.14159 - angle with 0.5, so the opposite's wedge
    // reaches 0.5 + (pi - 3.14159) radian, 2.65e-6 more.
    const double along = model::kTolerance;
    const double against = model::kTolerance + (M_PI - model::kReportPi);
    struct Wedge {
        double centreDegrees;
        double halfWidth;
        MoveCommand command;
    };
    const Wedge wedges[] = {
        {-30, along, kMoveXUp},     {150, against, kMoveXDown}, {90, along, kMoveYUp},
        {270, against, kMoveYDown}, {210, along, kMoveZUp},     {30, against, kMoveZDown},
    };
    // The map's borders lie within single-precision rounding of these.
    const double close = 2e-7;
    const decisionMap::Map map = decisionMap::mapCurrentView();

    // Six wedges 60 degrees apart, each 57.3 wide: six narrow gaps of
    // UNKNOWN between them, and no overlap.
    ASSERT_EQ(map.actions.size(), 12U);
    EXPECT_TRUE(map.overlaps.empty());
    ASSERT_EQ(map.wedges.size(), 6U);
    for (const Wedge& w : wedges) {
        const double start = radians(w.centreDegrees) - w.halfWidth;
        const double end = radians(w.centreDegrees) + w.halfWidth;
        SCOPED_TRACE(decisionMap::actionName(w.command) + " from " +
                     std::to_string(degrees(start)) + " to " + std::to_string(degrees(end)) +
                     " degrees");
        int found = 0;
        for (const decisionMap::Arc& arc : map.actions) {
            if (arc.command == w.command) {
                ++found;
                EXPECT_LT(angleBetween(arc.start, start), close);
                EXPECT_LT(angleBetween(arc.end, end), close);
            }
        }
        EXPECT_EQ(found, 1);
        int wedgesFound = 0;
        for (const decisionMap::Arc& arc : map.wedges) {
            if (arc.command == w.command) {
                ++wedgesFound;
                EXPECT_LT(angleBetween(arc.start, start), close);
                EXPECT_LT(angleBetween(arc.end, end), close);
            }
        }
        EXPECT_EQ(wedgesFound, 1);

        // Just inside and just outside each hand-worked border.
        for (double border : {start, end}) {
            const double inward = border == start ? 1.0 : -1.0;
            for (double offset : {1e-6, -1e-6}) {
                const double direction = border + inward * offset;
                const MoveCommand expected = offset > 0 ? w.command : MoveCommand{0};
                EXPECT_EQ(decisionMap::actionAt(map, direction), expected)
                    << degrees(direction) << " degrees";
                EXPECT_EQ(classifierSays(direction), expected) << degrees(direction) << " degrees";
            }
        }
    }
}

TEST_F(DecisionMap, TurnedViewsFollowTheClassifierAndTheModel)
{
    for (int steps : {1, 90, 180, 300, 719}) {
        SCOPED_TRACE("after " + std::to_string(steps) + " orbit steps");
        turn(steps);
        const model::View view = model::orbitView(steps);
        const decisionMap::Map map = decisionMap::mapCurrentView();
        ASSERT_GE(map.actions.size(), 2U);

        // The arcs follow on from each other once round the circle, and
        // neighbours differ.
        const auto& arcs = map.actions;
        EXPECT_NEAR(arcs.back().end - arcs.front().start, kTwoPi, 1e-12);
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            const auto& next = arcs[(i + 1) % arcs.size()];
            EXPECT_LT(arcs[i].start, arcs[i].end);
            EXPECT_LT(angleBetween(arcs[i].end, next.start), 1e-12);
            EXPECT_NE(arcs[i].command, next.command);
        }

        // Either side of every border: the classifier close up, the model a
        // little further out, beyond single-precision rounding.
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            const auto& before = arcs[(i + arcs.size() - 1) % arcs.size()];
            const auto& after = arcs[i];
            const double border = after.start;
            SCOPED_TRACE("border at " + std::to_string(degrees(border)) + " degrees");
            for (double offset : {1e-8, 1e-6}) {
                EXPECT_EQ(classifierSays(border - offset), before.command) << offset;
                EXPECT_EQ(classifierSays(border + offset), after.command) << offset;
            }
            EXPECT_EQ(
                model::classify(view, std::cos(border - 1e-6), std::sin(border - 1e-6)).command,
                before.command);
            EXPECT_EQ(
                model::classify(view, std::cos(border + 1e-6), std::sin(border + 1e-6)).command,
                after.command);
        }

        // A ring of directions: the map's action, its wedges and overlaps
        // against the classifier and the model's six tests.
        for (int k = 0; k < 720; ++k) {
            const double direction = radians(0.25 + 0.5 * k);
            SCOPED_TRACE(std::to_string(degrees(direction)) + " degrees");
            const std::vector<MoveCommand> matches = modelMatches(view, direction);
            const MoveCommand modelSays = matches.empty() ? MoveCommand{0} : matches.front();
            EXPECT_EQ(decisionMap::actionAt(map, direction), modelSays);
            EXPECT_EQ(classifierSays(direction), modelSays);

            std::vector<MoveCommand> inWedges;
            for (const decisionMap::Arc& w : map.wedges) {
                if (inArc(w.start, w.end, direction)) {
                    inWedges.push_back(w.command);
                }
            }
            EXPECT_EQ(inWedges, matches);

            int overlaps = 0;
            for (const decisionMap::Overlap& o : map.overlaps) {
                if (inArc(o.start, o.end, direction)) {
                    ++overlaps;
                    ASSERT_GE(matches.size(), 2U);
                    EXPECT_EQ(o.chosen, matches[0]);
                    EXPECT_EQ(o.passedOver, matches[1]);
                }
            }
            EXPECT_EQ(overlaps, matches.size() >= 2 ? 1 : 0);
        }
    }
}

TEST_F(DecisionMap, TurnedViewsWorkedOutByHand)
{
    // After one step the eye is almost over the X axis, which points straight
    // down the screen in line with -Y: X comes first and takes the vertical
    // drags. After 90 steps the eye looks along the starting direction but
    // from 45 degrees up: X lies atan(1 / sqrt 2) = 35.26 degrees below the
    // horizontal, so its wedge reaches 63.91 degrees down and overlaps Y's
    // opposite, which begins 61.35 degrees down. After 180 steps the eye is
    // almost over the Z axis, in line with -Y, and Y comes before Z.
    struct Case {
        double directionDegrees;
        int steps;
        MoveCommand action;
        MoveCommand passedOver;  // 0 where only one axis matches
    };
    const double below = degrees(std::atan(1.0 / std::sqrt(2.0)));
    const double wedgeEnd = -below - degrees(model::kTolerance);
    const Case cases[] = {
        {90, 1, kMoveXDown, kMoveYUp},
        {270, 1, kMoveXUp, kMoveYDown},
        {-62.5, 90, kMoveXUp, kMoveYDown},
        {wedgeEnd + 0.01, 90, kMoveXUp, kMoveYDown},
        {wedgeEnd - 0.01, 90, kMoveYDown, kMoveNone},
        {-61.0, 90, kMoveXUp, kMoveNone},
        {90, 90, kMoveYUp, kMoveNone},
        {270, 180, kMoveYDown, kMoveZUp},
        {90, 180, kMoveYUp, kMoveZDown},
        {0, 180, kMoveXUp, kMoveNone},
    };
    std::map<int, decisionMap::Map> maps;
    for (const Case& c : cases) {
        SCOPED_TRACE("after " + std::to_string(c.steps) + " orbit steps, " +
                     std::to_string(c.directionDegrees) + " degrees");
        turn(c.steps);
        auto known = maps.find(c.steps);
        if (known == maps.end()) {
            known = maps.emplace(c.steps, decisionMap::mapCurrentView()).first;
        }
        const decisionMap::Map& map = known->second;
        const double direction = radians(c.directionDegrees);
        EXPECT_EQ(decisionMap::actionAt(map, direction), c.action);
        EXPECT_EQ(classifierSays(direction), c.action);
        int overlaps = 0;
        for (const decisionMap::Overlap& o : map.overlaps) {
            if (inArc(o.start, o.end, direction)) {
                ++overlaps;
                EXPECT_EQ(o.chosen, c.action);
                EXPECT_EQ(o.passedOver, c.passedOver);
            }
        }
        EXPECT_EQ(overlaps, c.passedOver != 0 ? 1 : 0);
    }
}

TEST_F(DecisionMap, AxesAsTheModelProjectsThem)
{
    for (int steps : {0, 90, 300}) {
        SCOPED_TRACE("after " + std::to_string(steps) + " orbit steps");
        turn(steps);
        const model::View view = model::orbitView(steps);
        const decisionMap::Map map = decisionMap::mapCurrentView();
        const model::Point origin = model::project(view, {0, 0, 0});
        const model::Vec3 ends[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const char letters[3] = {'X', 'Y', 'Z'};
        for (int i = 0; i < 3; ++i) {
            const model::Point end = model::project(view, ends[i]);
            const decisionMap::AxisArrow& a = map.axes[i];
            EXPECT_EQ(a.letter, letters[i]);
            EXPECT_TRUE(a.projected);
            EXPECT_NEAR(a.dx, end.x - origin.x, 1e-4) << letters[i];
            EXPECT_NEAR(a.dy, end.y - origin.y, 1e-4) << letters[i];
            EXPECT_EQ(a.along, kAlong[i]);
            EXPECT_EQ(a.against, kAgainst[i]);
        }
    }
}

TEST_F(DecisionMap, NamesTheViewAndTheTolerance)
{
    EXPECT_EQ(decisionMap::describeView(0, camera), "starting view, eye (20, 20, 20)");
    turn(90);
    // 90 x 2 x 3.14156 / 720 = 0.78539.
    EXPECT_EQ(decisionMap::describeView(90, camera),
              "after 90 orbit steps, orbit angle 0.7854 rad");
    // The legend's and the page's words: 0.5 radian is 28.6479 degrees with
    // the report's pi of 3.14159.
    EXPECT_EQ(decisionWords::wedgeWords(),
              "within 0.5 rad of an axis (solid) or its opposite (dashed)");
    EXPECT_EQ(decisionWords::overlapWords(), "within two wedges, order X, Y, Z decides");
    EXPECT_EQ(decisionWords::toleranceDegrees(), "28.6");
    const char* names[] = {"X_up", "X_down", "Y_up", "Y_down", "Z_up", "Z_down", "UNKNOWN"};
    const MoveCommand commands[] = {kMoveXUp, kMoveXDown, kMoveYUp, kMoveYDown,
                                    kMoveZUp, kMoveZDown, kMoveNone};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(decisionMap::actionName(commands[i]), names[i]);
    }
}

TEST_F(DecisionMap, ClassifierLinesGoNowhereAndTheConsoleComesBack)
{
    std::streambuf* const console = std::cout.rdbuf();
    decisionMap::mapCurrentView();
    EXPECT_EQ(decisionMap::classifyDirection(M_PI / 2), kMoveYUp);
    EXPECT_EQ(std::cout.rdbuf(), console);
    EXPECT_EQ(output.take(), "");
    std::cout << "still here";
    EXPECT_EQ(output.take(), "still here");
}

// A pixel of a rendered map as the painter's colour, to compare with the
// palette.
common::Colour painted(driver::Colour pixel)
{
    return {pixel.r, pixel.g, pixel.b};
}

TEST_F(DecisionMap, RenderedStartingMapShowsTheActionsWhereTheyLie)
{
    const int width = 500;
    const decisionMap::Picture picture{decisionMap::mapCurrentView(), "starting view", ""};
    const driver::Image image = mapTool::renderMap(picture, width);
    const decisionMap::Layout layout = decisionMap::layoutFor(width);
    ASSERT_EQ(image.width, layout.width);
    ASSERT_EQ(image.height, layout.height);

    // The middle of the ring, with up on the picture up on the screen.
    const auto pixelAt = [&](double directionDegrees) {
        const double r = 0.5 * (layout.ringInner + layout.ringOuter);
        const double a = radians(directionDegrees);
        return painted(image.at(static_cast<int>(std::lround(layout.centreX + r * std::cos(a))),
                                static_cast<int>(std::lround(layout.centreY - r * std::sin(a)))));
    };
    enum class Hue { Red, Green, Blue, Grey };
    struct Case {
        const char* what;
        double directionDegrees;
        MoveCommand action;
        Hue hue;
    };
    const Case cases[] = {
        {"straight up", 90, kMoveYUp, Hue::Green},
        {"straight down", 270, kMoveYDown, Hue::Green},
        {"straight right", 0, 0, Hue::Grey},
        {"straight left", 180, 0, Hue::Grey},
        {"along X", -30, kMoveXUp, Hue::Red},
        {"against X", 150, kMoveXDown, Hue::Red},
        {"along Z", 210, kMoveZUp, Hue::Blue},
        {"against Z", 30, kMoveZDown, Hue::Blue},
        {"between Y and against Z", 60, 0, Hue::Grey},
    };
    for (const Case& c : cases) {
        const common::Colour p = pixelAt(c.directionDegrees);
        SCOPED_TRACE(std::string(c.what) + ": pixel (" + std::to_string(p.r) + ", " +
                     std::to_string(p.g) + ", " + std::to_string(p.b) + ")");
        EXPECT_EQ(p, decisionMap::actionColour(c.action));
        const int r = p.r;
        const int g = p.g;
        const int b = p.b;
        switch (c.hue) {
        case Hue::Red: EXPECT_TRUE(r > g + 60 && r > b + 60); break;
        case Hue::Green: EXPECT_TRUE(g > r + 40 && g > b + 40); break;
        case Hue::Blue: EXPECT_TRUE(b > r + 40 && b > g + 40); break;
        case Hue::Grey:
            EXPECT_TRUE(std::abs(r - g) < 8 && std::abs(g - b) < 8 && r > 100 && r < 230);
            break;
        }
    }
    // Along and against one axis are told apart.
    EXPECT_NE(pixelAt(90), pixelAt(270));
    EXPECT_NE(pixelAt(-30), pixelAt(150));
    EXPECT_NE(pixelAt(210), pixelAt(30));
}

// The WCAG 2 contrast ratio of two colours, from each channel's relative
// luminance: (lighter + 0.05) / (darker + 0.05).
double contrast(common::Colour a, common::Colour b)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](common::Colour c) {
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(MapPalette, EveryRunsNameStandsOutOnItsColourByAtLeastFourAndAHalfToOne)
{
    const common::Colour white{255, 255, 255};
    const common::Colour black{0, 0, 0};
    // The ratios worked out apart from this test (a Python script of the
    // same formula), to three places.
    const struct {
        MoveCommand action;
        common::Colour fill;
        common::Colour label;
        double ratio;
    } cases[] = {
        {kMoveXUp, {214, 39, 40}, white, 5.024},     {kMoveXDown, {246, 170, 165}, black, 11.212},
        {kMoveYUp, {44, 160, 44}, black, 6.172},     {kMoveYDown, {172, 222, 160}, black, 13.710},
        {kMoveZUp, {31, 104, 214}, white, 5.238},    {kMoveZDown, {165, 196, 242}, black, 11.778},
        {kMoveNone, {196, 196, 196}, black, 12.040},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(decisionMap::actionName(c.action));
        EXPECT_EQ(decisionMap::actionColour(c.action), c.fill);
        EXPECT_EQ(decisionMap::labelColour(c.action), c.label);
        const double ratio =
            contrast(decisionMap::labelColour(c.action), decisionMap::actionColour(c.action));
        EXPECT_NEAR(ratio, c.ratio, 0.0005);
        EXPECT_GE(ratio, 4.5);
    }
    // The other way round, white on the pale colours, would not do.
    EXPECT_LT(contrast(white, decisionMap::actionColour(kMoveYUp)), 4.5);
    EXPECT_LT(contrast(black, decisionMap::actionColour(kMoveXUp)), 4.5);
}

// In the starting view every run wide enough carries its short name in the
// ring's outer part in its label colour, the runs against an axis (and only
// they) have a pattern of another colour in the ring's inner part, and the
// grey slivers have their "?" inside the ring, on the white.
TEST_F(DecisionMap, RenderedStartingMapNamesEveryRunAndPatternsTheRunsAgainstAnAxis)
{
    const int width = 500;
    const decisionMap::Picture picture{decisionMap::mapCurrentView(), "starting view", ""};
    const driver::Image image = mapTool::renderMap(picture, width);
    const decisionMap::Layout layout = decisionMap::layoutFor(width);
    // Pixels between two radii, within so many degrees either side of a
    // direction: all of them, and those of colour c.
    struct Count {
        int all = 0;
        int of = 0;
    };
    const auto count = [&](double directionDegrees, double halfDegrees, double inner, double outer,
                           common::Colour c) {
        Count n;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const double dx = x - layout.centreX;
                const double dy = layout.centreY - y;
                const double r = std::hypot(dx, dy);
                const double off = degrees(std::abs(
                    std::remainder(std::atan2(dy, dx) - radians(directionDegrees), 2 * M_PI)));
                if (r >= inner && r <= outer && off <= halfDegrees) {
                    ++n.all;
                    n.of += painted(image.at(x, y)) == c ? 1 : 0;
                }
            }
        }
        return n;
    };
    const common::Colour white{255, 255, 255};
    const common::Colour black{0, 0, 0};
    const struct {
        const char* what;
        double directionDegrees;
        MoveCommand action;
        common::Colour label;
        bool against;
    } runs[] = {
        {"+X along X", -30, kMoveXUp, white, false}, {"-X against X", 150, kMoveXDown, black, true},
        {"+Y along Y", 90, kMoveYUp, black, false},  {"-Y against Y", 270, kMoveYDown, black, true},
        {"+Z along Z", 210, kMoveZUp, white, false}, {"-Z against Z", 30, kMoveZDown, black, true},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        const common::Colour fill = decisionMap::actionColour(run.action);
        // A name's letters: a few dozen whole pixels of its colour.
        EXPECT_GE(
            count(run.directionDegrees, 12, layout.labelInner, layout.ringOuter, run.label).of, 30);
        // The inner band: all the fill, or broken by the pattern.
        // Two pixels from its edges, which the ring's outline and the
        // middle's neighbours may tint.
        const Count band =
            count(run.directionDegrees, 20, layout.ringInner + 2, layout.patternOuter - 2, fill);
        if (run.against) {
            EXPECT_LT(band.of, 0.85 * band.all);
        } else {
            EXPECT_EQ(band.of, band.all);
        }
        // The ring's middle: the plain fill.
        const Count middle =
            count(run.directionDegrees, 20, layout.patternOuter + 2, layout.labelInner - 2, fill);
        EXPECT_EQ(middle.of, middle.all);
    }
    // The grey slivers between the wedges: "?" just inside the ring.
    const common::Colour foreground{31, 31, 31};
    for (const double sliver : {0.0, 60.0, 120.0, 180.0, 240.0, 300.0}) {
        SCOPED_TRACE("the sliver at " + std::to_string(sliver) + " degrees");
        EXPECT_EQ(decisionMap::classifyDirection(radians(sliver)), kMoveNone);
        EXPECT_GE(count(sliver, 8, layout.ringInner - 24, layout.ringInner, foreground).of, 15);
    }
}

}  // namespace

namespace {

// Axes laid out by hand, no camera: X to the right, Y up, Z down to the left
// (225 degrees). Each wedge reaches 0.5 radian either side of its axis, each
// opposite's 0.5 + (pi - 3.14159) radian, as in the starting view.
const ScreenAxes kHandAxes = {{1.0, 0.0, -1.0}, {0.0, 1.0, -1.0}};

struct Run {
    double start;
    MoveCommand command;
};

void expectRuns(const std::vector<decisionMap::Arc>& arcs, const std::vector<Run>& runs)
{
    ASSERT_EQ(arcs.size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i) + " of " +
                     decisionMap::actionName(runs[i].command));
        EXPECT_LT(angleBetween(arcs[i].start, runs[i].start), 2e-9);
        EXPECT_EQ(arcs[i].command, runs[i].command);
    }
}

TEST(DecisionMapOfAxes, BordersWorkedOutByHandForTheProgramsDecision)
{
    const double along = model::kTolerance;
    const double against = model::kTolerance + (M_PI - model::kReportPi);
    const double z = 1.25 * M_PI;
    const decisionMap::Map map = decisionMap::mapOfAxes(kHandAxes);

    // Round from where X's wedge ends: the opposite of Z, Y (first in the
    // order where it overlaps -Z), the gap, -X (first where it overlaps Z),
    // Z, Y's opposite (first where it overlaps Z), the gap, X.
    expectRuns(map.actions, {{along, kMoveZDown},
                             {M_PI / 2 - along, kMoveYUp},
                             {M_PI / 2 + along, kMoveNone},
                             {M_PI - against, kMoveXDown},
                             {M_PI + against, kMoveZUp},
                             {1.5 * M_PI - against, kMoveYDown},
                             {1.5 * M_PI + against, kMoveNone},
                             {kTwoPi - along, kMoveXUp}});
    ASSERT_EQ(map.overlaps.size(), 4U);
    const struct {
        double start;
        double end;
        MoveCommand chosen;
        MoveCommand passedOver;
    } overlaps[] = {
        {z - M_PI - against, along, kMoveXUp, kMoveZDown},
        {M_PI / 2 - along, z - M_PI + against, kMoveYUp, kMoveZDown},
        {z - along, M_PI + against, kMoveXDown, kMoveZUp},
        {1.5 * M_PI - against, z + along, kMoveYDown, kMoveZUp},
    };
    for (const auto& expected : overlaps) {
        const auto found = std::find_if(map.overlaps.begin(), map.overlaps.end(),
                                        [&](const decisionMap::Overlap& o) {
                                            return angleBetween(o.start, expected.start) < 1e-12;
                                        });
        ASSERT_NE(found, map.overlaps.end()) << degrees(expected.start) << " degrees";
        EXPECT_LT(angleBetween(found->end, expected.end), 1e-12);
        EXPECT_EQ(found->chosen, expected.chosen);
        EXPECT_EQ(found->passedOver, expected.passedOver);
    }
    ASSERT_EQ(map.wedges.size(), 6U);
    EXPECT_LT(angleBetween(map.wedges[5].start, z - M_PI - against), 1e-12);
    EXPECT_NEAR(map.wedges[5].end - map.wedges[5].start, 2 * against, 1e-12);
}

TEST(DecisionMapOfAxes, ActionsAreTheGivenRulesAndTheWedgesTheProgramsTolerance)
{
    // Up the screen moves up Y, anything else nothing.
    const Decide upIsY = [](const ScreenAxes&, double, double motionY) {
        return motionY > 0 ? kMoveYUp : kMoveNone;
    };
    const decisionMap::Map map = decisionMap::mapOfAxes(kHandAxes, upIsY);
    expectRuns(map.actions, {{0.0, kMoveYUp}, {M_PI, kMoveNone}});
    ASSERT_EQ(map.wedges.size(), 6U);
    EXPECT_NEAR(map.wedges[0].end - map.wedges[0].start, 2 * model::kTolerance, 1e-12);
}

}  // namespace
