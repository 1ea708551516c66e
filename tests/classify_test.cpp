#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/cout_redirect.h"
#include "common/report/report.h"
#include "model/decision.h"
#include "model/facts.h"
#include "model/orbit.h"
#include "model/vectors.h"
#include "model/view_math.h"
#include "src/app/graphics.h"
#include "src/camera/camera.h"
#include "src/interaction/classify.h"
#include "src/interaction/projection.h"
#include "tests/support/start_state.h"

namespace {

// The test window is the program's and the toolkit's viewport covers it.
using model::kWindowSize;

using model::viewMath::Vec3;

// x and y are pixels from the window's lower left corner, so a viewport offset is already in them.
struct WindowPoint {
    double x;
    double y;
    double depth;
};

// The window position of a world point, worked out by the tests' own viewing
// arithmetic from the camera alone: GL is not asked for anything.
WindowPoint independentProject(const CameraState& cam, const Vec3& point, const int viewport[4])
{
    const model::viewMath::Mat4 view = model::viewMath::lookAt(
        {cam.eyeX, cam.eyeY, cam.eyeZ}, {cam.centerX, cam.centerY, cam.centerZ},
        {cam.upX, cam.upY, cam.upZ});
    const Vec3 window =
        model::viewMath::project(view, model::viewMath::fixedProjection(), viewport, point);
    return {window.x, window.y, window.z};
}

const int kFullViewport[4] = {0, 0, kWindowSize, kWindowSize};

struct Direction {
    double x;
    double y;
};

// On-screen unit direction of each world axis (X, Y, Z) in a view, as the
// tests' model projects them.
std::vector<Direction> modelAxes(const model::View& view)
{
    // The unit vectors alone are taken from the result, so the drag (1, 0) merely fills the
    // arguments.
    const model::Classification c = model::classify(view, 1.0, 0.0);
    // Sized in advance because the transform below writes through axes.begin() and does not
    // append.
    std::vector<Direction> axes(std::size(c.unit));
    std::transform(std::begin(c.unit), std::end(c.unit), axes.begin(),
                   [](const model::Point& unit) {
                       return Direction{unit.x, unit.y};
                   });
    return axes;
}

// Reads the classifier's lines with the report reader; false unless the text
// has exactly their shape.
bool parseClassifierLines(const std::string& text, report::Block& out)
{
    // A malformed text becomes a false result, which lets the caller's ASSERT_TRUE stop the test
    // and show the text. Exceptions other than std::runtime_error still pass through.
    try {
        out = report::parseClassification(text);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// The three unit-vector lines of the starting view.
const std::string kStartUnitLines =
    "X axis unit vector=(0.866025, -0.5) \n"
    "Y axis unit vector=(0, 1) \n"
    "Z axis unit vector=(-0.866025, -0.5) \n";

// Output to std::cout is collected per test; GL state and the camera go back to
// their start-up values afterwards.
class Classify : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test compares pixels against
    // a viewport of another size.
    void SetUp() override
    {
        initCamera();
        ASSERT_TRUE(viewportCoversTheWindow());
    }

    // GoogleTest runs this even when a fatal assertion has cut the body short, so a moved camera
    // or viewport does not leak into the next test.
    void TearDown() override
    {
        initCamera();
        glViewport(0, 0, kWindowSize, kWindowSize);
        initGraphics();
    }

    // Hands over what was printed since the last call; the loops below depend on this to see one
    // drag's lines at a time.
    std::string takeOutput() { return output.take(); }

    // As a member it is built before SetUp and destroyed after TearDown, so the whole test is
    // covered.
    CoutRedirect output{CoutRedirect::Into::Text};
};

TEST_F(Classify, StartingViewDirections)
{
    // Degrees as printed: radians x 180 / 3.14159, worked out from the screen
    // angles of the axes in this view (X -30, Y 90, Z 210 degrees).
    struct Case {
        double motionX;
        double motionY;
        MoveCommand expected;
        double degreesX;
        double degreesY;
        double degreesZ;
    };
    // For the drag (8, -5) the screen angle is atan2(-5, 8) = -32.005 degrees: 2.005 from X at
    // -30, 122.005 from Y at 90 and 117.995 from Z at 210. Straight right is 30 degrees from X,
    // which is 0.5236 radian and so just outside the bound of 0.5; the same gap separates it from
    // the opposite of Z, hence the result 0.
    const Case cases[] = {
        {0, 8, kMoveYUp, 120.0001, 0.0, 120.0001},           // straight up
        {0, -8, kMoveYDown, 60.00005, 180.00015, 60.00005},  // straight down: angle pi
        {8, 0, 0, 30.00003, 90.00008, 150.00013},            // right, 30 degrees off X
        {-8, 0, 0, 150.00013, 90.00008, 30.00003},           // left, 30 degrees off Z
        {8, -5, kMoveXUp, 2.00538, 122.00549, 117.99472},    // along X
        {-8, 5, kMoveXDown, 177.99477, 57.99467, 62.00544},  // against X
        {-8, -5, kMoveZUp, 117.99472, 122.00549, 2.00538},   // along Z
        {8, 5, kMoveZDown, 62.00544, 57.99467, 177.99477},   // against Z
    };
    for (const Case& c : cases) {
        const MoveCommand result = classifyDrag(c.motionX, c.motionY);
        const std::string text = takeOutput();
        SCOPED_TRACE("drag (" + std::to_string(c.motionX) + ", " + std::to_string(c.motionY) +
                     ")\n" + text);
        EXPECT_EQ(result, c.expected);
        ASSERT_GE(text.size(), 2 + kStartUnitLines.size());
        EXPECT_EQ(text.substr(0, 2 + kStartUnitLines.size()), "\n\n" + kStartUnitLines);
        report::Block lines;
        ASSERT_TRUE(parseClassifierLines(text, lines));
        // Numbers are printed with six significant digits, so 120.0001 arrives as 120. Above 100
        // that rounding costs up to 0.0005, which 1e-3 allows for.
        EXPECT_NEAR(lines.degrees[0], c.degreesX, 1e-3);
        EXPECT_NEAR(lines.degrees[1], c.degreesY, 1e-3);
        EXPECT_NEAR(lines.degrees[2], c.degreesZ, 1e-3);
    }
}

// Compares the complete text, so spacing, line order and number format are fixed as well as the
// values.
TEST_F(Classify, StartingViewPrintsWholeLines)
{
    struct Case {
        double motionX;
        double motionY;
        MoveCommand expected;
        const char* degreeLines;
    };
    // Six significant digits turn 90.00008 into 90.0001 but 120.0001 into 120 and 150.00013 into
    // 150, which is why just one of these values shows the shortened pi.
    const Case cases[] = {
        {0, 8, kMoveYUp,
         " Degree between X axis and mouse motion=120\n"
         " Degree between Y axis and mouse motion=0\n"
         " Degree between Z axis and mouse motion=120\n"},
        {8, 0, 0,
         " Degree between X axis and mouse motion=30\n"
         " Degree between Y axis and mouse motion=90.0001\n"
         " Degree between Z axis and mouse motion=150\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifyDrag(c.motionX, c.motionY), c.expected);
        EXPECT_EQ(takeOutput(), "\n\n" + kStartUnitLines + c.degreeLines)
            << "drag (" << c.motionX << ", " << c.motionY << ")";
    }
}

// Pins the order of the six tests (X, Y, Z, along before against, first match wins) and that the
// bounds are strict: an angle exactly 0.5 from an axis or from 3.14159 does not match.
TEST(DecideMove, OrderAndBounds)
{
    const double nan = std::nan("");
    // 3.14159 and 3.14159 - 0.5 share one binade, so both differences are exact.
    const double againstBound = 3.14159 - 0.5;
    // The "exactly 0.5" rows below stand on this: if the subtraction rounded, they would test a
    // value beside the bound instead of the bound itself.
    ASSERT_EQ(3.14159 - againstBound, 0.5);
    // One representable step up makes 3.14159 - angle smaller than 0.5 by about 4.4e-16, the
    // closest value that has to match.
    const double justAbove = std::nextafter(againstBound, 4.0);
    const double justBelowHalf = std::nextafter(0.5, 0.0);
    struct Case {
        const char* what;
        double angleX;
        double angleY;
        double angleZ;
        MoveCommand expected;
    };
    // The filler 1.5 matches nothing: it exceeds 0.5, and 3.14159 - 1.5 = 1.64159 does too. M_PI
    // is larger than 3.14159, so its difference is about -2.65e-6, which still counts as below
    // 0.5. Comparisons with NaN are false, so a NaN angle falls through to the next axis.
    const Case cases[] = {
        {"all along: X first", 0.1, 0.1, 0.1, kMoveXUp},
        {"X against before Y along", 3.0, 0.1, 0.1, kMoveXDown},
        {"Y along before Z along", 1.5, 0.1, 0.1, kMoveYUp},
        {"Y against before Z along", 1.5, 3.0, 0.1, kMoveYDown},
        {"Z along", 1.5, 1.5, 0.1, kMoveZUp},
        {"Z against", 1.5, 1.5, 3.0, kMoveZDown},
        {"nothing near", 1.5, 1.5, 1.5, kMoveNone},
        {"X exactly 0.5", 0.5, 1.5, 1.5, kMoveNone},
        {"Y exactly 0.5", 1.5, 0.5, 1.5, kMoveNone},
        {"Z exactly 0.5", 1.5, 1.5, 0.5, kMoveNone},
        {"X just below 0.5", justBelowHalf, 1.5, 1.5, kMoveXUp},
        {"Y just below 0.5", 1.5, justBelowHalf, 1.5, kMoveYUp},
        {"Z just below 0.5", 1.5, 1.5, justBelowHalf, kMoveZUp},
        {"X against exactly 0.5", againstBound, 1.5, 1.5, kMoveNone},
        {"Y against exactly 0.5", 1.5, againstBound, 1.5, kMoveNone},
        {"Z against exactly 0.5", 1.5, 1.5, againstBound, kMoveNone},
        {"X against just inside", justAbove, 1.5, 1.5, kMoveXDown},
        {"Y against just inside", 1.5, justAbove, 1.5, kMoveYDown},
        {"Z against just inside", 1.5, 1.5, justAbove, kMoveZDown},
        {"X at pi", M_PI, 1.5, 1.5, kMoveXDown},
        {"Y at pi", 1.5, M_PI, 1.5, kMoveYDown},
        {"Z at pi", 1.5, 1.5, M_PI, kMoveZDown},
        {"all NaN", nan, nan, nan, kMoveNone},
        {"NaN X passes on to Y", nan, 0.1, 1.5, kMoveYUp},
        {"NaN X and Y pass on to Z", nan, nan, M_PI, kMoveZDown},
        {"NaN Z matches nothing", 1.5, 1.5, nan, kMoveNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decideMove(c.angleX, c.angleY, c.angleZ), c.expected) << c.what;
    }
}

// Unit vectors formed as the classifier forms them: each component divided by sqrt(x^2 + y^2).
Direction normalise(double x, double y)
{
    // The last bit matters here, since the searches below look for rounding errors of that size;
    // another formula for the length could round differently. A zero vector would give NaN, so
    // callers pass vectors with some length.
    const double len = std::sqrt(x * x + y * y);
    return {x / len, y / len};
}

double rawDot(Direction a, Direction b)
{
    // Left unclamped on purpose: for rounded unit vectors the sum can land slightly above 1 or
    // below -1, and that is what the tests search for.
    return a.x * b.x + a.y * b.y;
}

// value moved by steps units in the last place (down for negative steps).
double nudge(double value, int steps)
{
    // At most one of the two loops runs, since the first leaves steps at 0. A value of 0 moves to
    // the tiniest subnormal numbers, so a zero component is varied as well.
    for (; steps > 0; --steps) {
        value = std::nextafter(value, HUGE_VAL);
    }
    for (; steps < 0; ++steps) {
        value = std::nextafter(value, -HUGE_VAL);
    }
    return value;
}

// Rounding can push the dot product of a unit vector with itself above 1, where acos has no
// result; unitAngle has to give the end angles 0 and pi instead.
TEST(UnitAngle, DotProductsRoundedPastOneStayInRange)
{
    // Find a unit vector whose dot product with itself rounds above 1.
    Direction overshoot{0, 0};
    bool found = false;
    // Small whole-number pairs are enough to meet such a rounding. Both loop conditions look at
    // found, so the first hit ends the search.
    for (int a = 1; a < 50 && !found; ++a) {
        for (int b = 1; b < 50 && !found; ++b) {
            const Direction u = normalise(a, b);
            if (rawDot(u, u) > 1.0) {
                overshoot = u;
                found = true;
            }
        }
    }
    // Without an overshooting vector the checks below would pass without testing anything, so an
    // empty search is a failure.
    ASSERT_TRUE(found) << "no pair rounds past 1";
    const Direction flipped{-overshoot.x, -overshoot.y};
    // Negation is exact, so the flipped vector's product is the same number with its sign changed
    // and lies just as far below -1.
    ASSERT_LT(rawDot(overshoot, flipped), -1.0);
    // Confirms that a plain acos yields NaN for this input, so the expectations below can tell a
    // bounded argument from an unbounded one.
    ASSERT_TRUE(std::isnan(std::acos(rawDot(overshoot, overshoot))));

    // Exact comparison is right here: acos(1) is 0 and acos(-1) is the double M_PI.
    EXPECT_EQ(unitAngle(overshoot.x, overshoot.y, overshoot.x, overshoot.y), 0.0);
    EXPECT_EQ(unitAngle(overshoot.x, overshoot.y, flipped.x, flipped.y), M_PI);
}

TEST(UnitAngle, AnglesBetweenUnitVectors)
{
    struct Case {
        Direction a;
        Direction b;
        double expected;
    };
    const double half = std::sqrt(0.5);
    // The last row has the dot product -0.8, so the angle is pi - acos(0.8), about 2.498. The
    // second and third rows swap the same two vectors to show that order does not matter.
    const Case cases[] = {
        {{1, 0}, {1, 0}, 0.0},
        {{1, 0}, {0, 1}, M_PI / 2},
        {{0, 1}, {1, 0}, M_PI / 2},
        {{1, 0}, {-1, 0}, M_PI},
        {{1, 0}, {0.5, std::sqrt(0.75)}, M_PI / 3},
        {{half, half}, {-half, half}, M_PI / 2},
        {{0, -1}, {0.6, 0.8}, M_PI - std::acos(0.8)},
    };
    for (const Case& c : cases) {
        // 1e-15 is about two units in the last place for values between 2 and 4, so little more
        // than the rounding of acos gets through.
        EXPECT_NEAR(unitAngle(c.a.x, c.a.y, c.b.x, c.b.y), c.expected, 1e-15)
            << "(" << c.a.x << ", " << c.a.y << ") to (" << c.b.x << ", " << c.b.y << ")";
    }
}

// Carries the rounding case through the whole classifier: a drag practically on an axis has to
// print 0 or 180 degrees, never "nan".
TEST_F(Classify, DragExactlyAlongAnAxisPrintsNoNaN)
{
    // The axis vectors as the classifier will see them.
    double originX = 0;
    double originY = 0;
    double depth = 0;
    // Axis vectors are the projected unit points minus this projected origin, so they carry the
    // same single-precision error as the classifier's. The depth is needed by the call but not
    // used.
    ASSERT_TRUE(projectToWindow(0, 0, 0, originX, originY, depth));
    struct Case {
        Vec3 end;
        const char* axis;
        MoveCommand along;
        MoveCommand against;
    };
    const Case cases[] = {
        {{1, 0, 0}, "X", kMoveXUp, kMoveXDown},
        {{0, 1, 0}, "Y", kMoveYUp, kMoveYDown},
        {{0, 0, 1}, "Z", kMoveZUp, kMoveZDown},
    };
    int overshooting = 0;
    for (const Case& c : cases) {
        double endX = 0;
        double endY = 0;
        ASSERT_TRUE(projectToWindow(c.end.x, c.end.y, c.end.z, endX, endY, depth));
        const double axisX = endX - originX;
        const double axisY = endY - originY;
        const Direction axisUnit = normalise(axisX, axisY);
        // A drag along the axis to within some units in the last place whose
        // unit vector has a dot product with the axis's that rounds past 1.
        bool found = false;
        double dragX = 0;
        double dragY = 0;
        // Multiplying by k and stepping each component by up to 24 units gives at most 16 x 49 x
        // 49 = 38416 candidates per axis, all on the axis for practical purposes but rounded
        // differently.
        for (int k = 1; k <= 16 && !found; ++k) {
            for (int i = -24; i <= 24 && !found; ++i) {
                for (int j = -24; j <= 24 && !found; ++j) {
                    dragX = nudge(k * axisX, i);
                    dragY = nudge(k * axisY, j);
                    // found stops all three loops before dragX and dragY are written again, so
                    // they still hold the drag that overshot.
                    found = rawDot(axisUnit, normalise(dragX, dragY)) > 1.0;
                }
            }
        }
        // Some axis directions may never round past 1, so such an axis is skipped; the count after
        // the loop demands that at least one was tested.
        if (!found) {
            continue;
        }
        ++overshooting;
        SCOPED_TRACE(std::string(c.axis) + " axis");
        const std::string degreePrefix =
            std::string(" Degree between ") + c.axis + " axis and mouse motion=";

        EXPECT_EQ(classifyDrag(dragX, dragY), c.along);
        std::string text = takeOutput();
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        // The prefix ends in "=", so this matches the number 0 alone and not the last digit of 60
        // or 120.
        EXPECT_NE(text.find(degreePrefix + "0\n"), std::string::npos) << text;

        // Reversing the drag flips the sign of the dot product exactly, putting it below -1. The
        // angle is then pi, and pi x 180 / 3.14159 = 180.00015 prints as 180.
        EXPECT_EQ(classifyDrag(-dragX, -dragY), c.against);
        text = takeOutput();
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        EXPECT_NE(text.find(degreePrefix + "180\n"), std::string::npos) << text;
    }
    EXPECT_GT(overshooting, 0) << "no axis drag reached a dot product past 1";
}

// A drag shorter than 0.001 gives 0 and prints nothing, while a length of exactly 0.001 is
// classified.
TEST_F(Classify, DragLengthBound)
{
    struct Case {
        double motionX;
        double motionY;
        MoveCommand expected;
        const char* degreeLines;  // nullptr: nothing printed
    };
    const char* const rightLines =
        " Degree between X axis and mouse motion=30\n"
        " Degree between Y axis and mouse motion=90.0001\n"
        " Degree between Z axis and mouse motion=150\n";
    const char* const downLines =
        " Degree between X axis and mouse motion=60.0001\n"
        " Degree between Y axis and mouse motion=180\n"
        " Degree between Z axis and mouse motion=60.0001\n";
    // The return value cannot separate the third and fourth rows: a rightward drag matches no
    // axis, so both give 0. The printed lines show that the fourth was classified.
    const Case cases[] = {
        {0.0, 0.0, 0, nullptr},
        {0.0005, 0.0, 0, nullptr},
        {std::nextafter(0.001, 0.0), 0.0, 0, nullptr},
        {0.001, 0.0, 0, rightLines},
        {0.0, -0.001, kMoveYDown, downLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drag (" + std::to_string(c.motionX) + ", " + std::to_string(c.motionY) + ")");
        EXPECT_EQ(classifyDrag(c.motionX, c.motionY), c.expected);
        const std::string expectedText =
            c.degreeLines == nullptr ? "" : "\n\n" + kStartUnitLines + c.degreeLines;
        EXPECT_EQ(takeOutput(), expectedText);
    }
}

// projectToWindow against the test's own projection under the current camera.
void expectProjectedLikeIndependently(const Vec3& p, const int viewport[4])
{
    double winX = 0;
    double winY = 0;
    double winZ = 0;
    // A fatal assertion in a helper leaves the helper alone, so the calling loop goes on to its
    // next point.
    ASSERT_TRUE(projectToWindow(p.x, p.y, p.z, winX, winY, winZ));
    const WindowPoint expected = independentProject(camera, p, viewport);
    // GL keeps its matrices in single precision.
    EXPECT_NEAR(winX, expected.x, 1e-3) << p.x << " " << p.y << " " << p.z;
    EXPECT_NEAR(winY, expected.y, 1e-3) << p.x << " " << p.y << " " << p.z;
    // Depth spans 0 to 1 while x and y span hundreds of pixels, so it gets a tighter bound.
    EXPECT_NEAR(winZ, expected.depth, 1e-5) << p.x << " " << p.y << " " << p.z;
}

TEST_F(Classify, ProjectionMatchesAnIndependentProjection)
{
    // (10, 10, 10) lies on the line from the eye to the origin, so it shares the origin's pixel
    // and differs in depth alone. The others cover both signs and distances well beyond the unit
    // points.
    const Vec3 points[] = {
        {0, 0, 0}, {1, 0, 0},  {0, 1, 0},  {0, 0, 1},   {15, 0, 0},
        {0, 0, 5}, {-3, 2, 7}, {4, -3, 0}, {-6, -4, 0}, {10, 10, 10},
    };
    for (const Vec3& p : points) {
        expectProjectedLikeIndependently(p, kFullViewport);
    }
}

TEST_F(Classify, UnitPointsLieAboutThreePixelsFromTheCentre)
{
    struct Case {
        Vec3 point;
        double offsetX;
        double offsetY;
    };
    // The eye at (20, 20, 20) is 34.64 from the origin, and a unit point is 0.577 nearer, at
    // 34.06. With half a window of 125 pixels and a 90 degree field, one unit spans 125 / 34.06 =
    // 3.67 pixels there. Seen at a slant the axis shrinks by sqrt(2/3) = 0.816 to 3.00 pixels, and
    // X at -30 degrees gives (2.59, -1.50).
    const Case cases[] = {
        {{1, 0, 0}, 2.59, -1.50},
        {{0, 1, 0}, 0.00, 3.00},
        {{0, 0, 1}, -2.59, -1.50},
    };
    double originX = 0;
    double originY = 0;
    double depth = 0;
    ASSERT_TRUE(projectToWindow(0, 0, 0, originX, originY, depth));
    EXPECT_NEAR(originX, 125.0, 1e-9);
    EXPECT_NEAR(originY, 125.0, 1e-9);
    for (const Case& c : cases) {
        double winX = 0;
        double winY = 0;
        ASSERT_TRUE(projectToWindow(c.point.x, c.point.y, c.point.z, winX, winY, depth));
        EXPECT_NEAR(winX - originX, c.offsetX, 0.01);
        EXPECT_NEAR(winY - originY, c.offsetY, 0.01);
    }
}

std::vector<double> currentMatrix(GLenum which)
{
    // A matrix query writes 16 values in column-major order, so a name that is no matrix does not
    // belong here. The vector makes EXPECT_EQ compare element by element.
    std::vector<double> m(16);
    glGetDoublev(which, m.data());
    return m;
}

GLint currentMatrixMode()
{
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    return mode;
}

// projectToWindow has to load its own projection and view instead of building on what is current,
// and leaves GL_PROJECTION as the matrix mode.
TEST_F(Classify, ProjectionRebuildsBothMatricesAndLeavesOtherStateAlone)
{
    // Disturb both matrices, the mode and the colour first.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-3, 3, -3, 3, -3, 3);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(5, -7, 2);
    glColor3f(0.25F, 0.5F, 0.75F);

    double winX = 0;
    double winY = 0;
    double winZ = 0;
    // With the matrices set above the origin would land elsewhere; 125 shows that none of them
    // survived into the calculation.
    ASSERT_TRUE(projectToWindow(0, 0, 0, winX, winY, winZ));
    EXPECT_NEAR(winX, 125.0, 1e-9);
    EXPECT_NEAR(winY, 125.0, 1e-9);

    EXPECT_EQ(currentMatrixMode(), GL_PROJECTION);
    // Copied now because the reference matrices built further down overwrite the ones
    // projectToWindow left.
    const std::vector<double> projection = currentMatrix(GL_PROJECTION_MATRIX);
    const std::vector<double> modelview = currentMatrix(GL_MODELVIEW_MATRIX);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);

    // The perspective by hand, column-major: f = cot(45 degrees) = 1.
    const double n = 0.1;
    // In this code f is the far distance, not the cotangent named above. The two depth elements
    // come to 100.1 / -99.9 = -1.002002 and 20 / -99.9 = -0.2002.
    const double f = 100.0;
    const double byHand[16] = {
        1, 0, 0, 0, 0, 1, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0, 2 * f * n / (n - f), 0};
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(projection[i], byHand[i], 1e-6) << "projection element " << i;
    }

    // Acts on the projection matrix because the mode was just found to be GL_PROJECTION.
    glLoadIdentity();
    gluPerspective(90.0, 1.0, 0.1, 100.0);
    // The same calls with the same arguments round the same way, so the matrices have to agree
    // exactly, not just closely.
    EXPECT_EQ(projection, currentMatrix(GL_PROJECTION_MATRIX));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ, camera.centerX, camera.centerY, camera.centerZ,
              camera.upX, camera.upY, camera.upZ);
    EXPECT_EQ(modelview, currentMatrix(GL_MODELVIEW_MATRIX));

    // The three colour values are exact in binary, so reading them back needs no tolerance.
    EXPECT_EQ(colour[0], 0.25F);
    EXPECT_EQ(colour[1], 0.5F);
    EXPECT_EQ(colour[2], 0.75F);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], kWindowSize);
    EXPECT_EQ(viewport[3], kWindowSize);
}

TEST_F(Classify, ProjectionIncludesTheViewportOffset)
{
    // The sides differ, so exchanging width and height shows up; the middle is at 10 + 200 / 2 =
    // 110 and 20 + 100 / 2 = 70.
    const int viewport[4] = {10, 20, 200, 100};
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-3, 2, 7}};
    for (const Vec3& p : points) {
        expectProjectedLikeIndependently(p, viewport);
    }
    // The origin lands in the middle of the viewport.
    double winX = 0;
    double winY = 0;
    double winZ = 0;
    ASSERT_TRUE(projectToWindow(0, 0, 0, winX, winY, winZ));
    EXPECT_NEAR(winX, 110.0, 1e-9);
    EXPECT_NEAR(winY, 70.0, 1e-9);
    GLint after[4];
    glGetIntegerv(GL_VIEWPORT, after);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(after[i], viewport[i]);
    }
}

TEST_F(Classify, PointInTheEyePlaneIsNotProjected)
{
    // Looking down -Z from (0, 0, 1): the view is exact, and (0, 0, 1) has clip w = 0.
    camera.eyeX = 0;
    camera.eyeY = 0;
    camera.eyeZ = 1;
    // Starts from the other matrix mode, so finding GL_PROJECTION later proves that a failing call
    // switched it too.
    glMatrixMode(GL_MODELVIEW);
    glColor3f(0.25F, 0.5F, 0.75F);

    // Arbitrary marks: a failed projection has to leave the caller's variables as they were.
    double winX = -7.5;
    double winY = -8.5;
    double winZ = -9.5;
    // Clip w is the distance in front of the eye. It is 0 for the eye's own position, and the
    // division by w has no result.
    EXPECT_FALSE(projectToWindow(0, 0, 1, winX, winY, winZ));
    EXPECT_EQ(winX, -7.5);
    EXPECT_EQ(winY, -8.5);
    EXPECT_EQ(winZ, -9.5);
    EXPECT_EQ(currentMatrixMode(), GL_PROJECTION);
    const std::vector<double> projection = currentMatrix(GL_PROJECTION_MATRIX);
    glLoadIdentity();
    gluPerspective(90.0, 1.0, 0.1, 100.0);
    EXPECT_EQ(projection, currentMatrix(GL_PROJECTION_MATRIX));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 0.25F);

    // X still projects, straight to the right of the centre.
    ASSERT_TRUE(projectToWindow(1, 0, 0, winX, winY, winZ));
    EXPECT_GT(winX, 125.0);
    EXPECT_NEAR(winY, 125.0, 1e-9);

    // A drag right along X would be kMoveXUp, but the Z end cannot be projected.
    EXPECT_EQ(classifyDrag(8, 0), 0);
    EXPECT_EQ(takeOutput(), "");
}

// An axis seen end on projects both its ends to one pixel, leaving a vector of length 0 that
// cannot be normalised. The classifier then returns 0 without printing, although the drag follows
// another axis that is visible.
TEST_F(Classify, AxisAlongTheLineOfSightGivesNoDirection)
{
    struct Case {
        const char* what;
        Vec3 eye;
        Vec3 up;
        double motionX;  // a drag along an axis that is visible
        double motionY;
    };
    // Looking down Y needs a different up vector, because one parallel to the line of sight fixes
    // no sideways direction. With up along -Z, X runs to the right and the drag (8, 0) follows it.
    const Case cases[] = {
        {"looking down Z", {0, 0, 20}, {0, 1, 0}, 8, 0},
        {"looking down X", {20, 0, 0}, {0, 1, 0}, 0, 8},
        {"looking down Y", {0, 20, 0}, {0, 0, -1}, 8, 0},
    };
    for (const Case& c : cases) {
        camera.eyeX = c.eye.x;
        camera.eyeY = c.eye.y;
        camera.eyeZ = c.eye.z;
        camera.upX = c.up.x;
        camera.upY = c.up.y;
        camera.upZ = c.up.z;
        EXPECT_EQ(classifyDrag(c.motionX, c.motionY), 0) << c.what;
        EXPECT_EQ(takeOutput(), "") << c.what;
    }
}

TEST_F(Classify, ClassificationFollowsTheOrbit)
{
    // A full orbit is 720 steps, so these are 45, 135, 225 and 315 degrees round.
    const int stepCounts[] = {90, 270, 450, 630};
    const char* const names[] = {"X", "Y", "Z"};
    const MoveCommand along[] = {kMoveXUp, kMoveYUp, kMoveZUp};
    const MoveCommand against[] = {kMoveXDown, kMoveYDown, kMoveZDown};
    const std::vector<Direction> start = modelAxes(model::startView());
    for (const int steps : stepCounts) {
        // Steps add up on the global camera while model::orbitView counts from the start, so each
        // round has to begin from the starting view.
        initCamera();
        for (int i = 0; i < steps; ++i) {
            stepOrbit(camera);
        }
        const std::vector<Direction> axes = modelAxes(model::orbitView(steps));
        SCOPED_TRACE(std::to_string(steps) + " orbit steps");
        // The view has turned: the X axis no longer points where it started.
        ASSERT_GT(std::hypot(axes[0].x - start[0].x, axes[0].y - start[0].y), 0.05);
        // Every axis keeps clear of the others' lines, so a drag along one can only match it.
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                // Taking the absolute value measures between lines instead of directions: axes 120
                // degrees apart count as 60. Above 0.6, a drag along one axis stays outside the
                // 0.5 bound of the other axes and of their opposites.
                const double angle = std::acos(std::fabs(rawDot(axes[a], axes[b])));
                ASSERT_GT(angle, 0.6) << names[a] << " and " << names[b];
            }
        }
        for (int a = 0; a < 3; ++a) {
            for (const double sense : {1.0, -1.0}) {
                const double motionX = sense * 10 * axes[a].x;
                const double motionY = sense * 10 * axes[a].y;
                EXPECT_EQ(classifyDrag(motionX, motionY), sense > 0 ? along[a] : against[a])
                    << (sense > 0 ? "along " : "against ") << names[a];
                report::Block lines;
                const std::string text = takeOutput();
                ASSERT_TRUE(parseClassifierLines(text, lines)) << text;
                for (int i = 0; i < 3; ++i) {
                    // The allowance covers the six printed digits and GL's single-precision
                    // matrices.
                    EXPECT_NEAR(lines.unit[i].x, axes[i].x, 2e-5) << names[i] << "\n" << text;
                    EXPECT_NEAR(lines.unit[i].y, axes[i].y, 2e-5) << names[i] << "\n" << text;
                }
                // An error of 2e-5 in a component turns the direction by about 0.001 degrees, well
                // within 0.01.
                EXPECT_NEAR(lines.degrees[a], sense > 0 ? 0.0 : 180.00015, 0.01) << text;
            }
        }
    }
}

TEST_F(Classify, AfterAQuarterTurnYAndZShareTheVerticalAndYWins)
{
    // After 180 steps the eye is all but at (0, 20, 20), over the +Z axis:
    // on screen X runs to the right, Y straight up and Z straight down.
    for (int i = 0; i < 180; ++i) {
        stepOrbit(camera);
    }
    struct Case {
        double motionX;
        double motionY;
        MoveCommand expected;
    };
    // The vertical drags match two axes at once, and Y is tested before Z, so Z cannot be reached
    // by a drag in this view.
    const Case cases[] = {
        {8, 0, kMoveXUp},  // unknown in the starting view
        {-8, 0, kMoveXDown},
        {0, 8, kMoveYUp},     // also against Z
        {0, -8, kMoveYDown},  // also along Z
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifyDrag(c.motionX, c.motionY), c.expected)
            << "drag (" << c.motionX << ", " << c.motionY << ")";
        report::Block lines;
        const std::string text = takeOutput();
        ASSERT_TRUE(parseClassifierLines(text, lines)) << text;
        // Checking the large component is enough: within 1e-4 of 1, a unit vector is less than a
        // degree off the axis.
        EXPECT_NEAR(lines.unit[0].x, 1.0, 1e-4);
        EXPECT_NEAR(lines.unit[1].y, 1.0, 1e-4);
        EXPECT_NEAR(lines.unit[2].y, -1.0, 1e-4);
    }
}

}  // namespace
