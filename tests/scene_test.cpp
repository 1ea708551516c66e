// The scene as the graphics library receives it: every line segment and
// bitmap in feedback mode, with its window position and colour, and the
// graphics state each drawing step leaves behind. Expected positions come
// from hand-computed numbers or from the textbook viewing transformation in
// view_math.h, never from the program's own functions.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "include/cube_state.h"
#include "model/facts.h"
#include "model/view_math.h"
#include "src/app/graphics.h"
#include "src/camera/camera.h"
#include "src/scene/scene.h"
#include "tests/support/feedback.h"
#include "tests/support/glut_spy.h"
#include "tests/support/start_state.h"

namespace {

using feedback::Item;
using feedback::Kind;
using feedback::Vertex;
using model::viewMath::Mat4;
using model::viewMath::Vec3;

const double kPi = std::acos(-1.0);

// The test window, as the harness creates it.
using model::kWindowSize;

// Feedback positions are single precision; a few thousandths of a pixel
// covers their rounding.
constexpr double kPixelTolerance = 2e-3;
constexpr double kDepthTolerance = 1e-5;
constexpr double kColorTolerance = 1e-6;

// Five concentric circles of 360 vertices, three axes, three labels and
// 60 + 30 + 30 colour-circle vertices.
constexpr int kConcentricSegments = 5 * 360;
constexpr int kAxisSegments = 3;
constexpr int kLabels = 3;
constexpr int kColorCircleSegments = 60 + 30 + 30;

struct Color {
    double r;
    double g;
    double b;
};
constexpr Color kWhite{1.0, 1.0, 1.0};
constexpr Color kRed{1.0, 0.0, 0.0};
constexpr Color kGreen{0.0, 1.0, 0.0};
constexpr Color kBlue{0.0, 0.0, 1.0};

std::string describe(const Vertex& v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ") colour (" + std::to_string(v.r) + ", " + std::to_string(v.g) + ", " +
           std::to_string(v.b) + ")";
}

::testing::AssertionResult hasColor(const Vertex& v, Color c)
{
    if (std::fabs(v.r - c.r) <= kColorTolerance && std::fabs(v.g - c.g) <= kColorTolerance &&
        std::fabs(v.b - c.b) <= kColorTolerance && std::fabs(v.a - 1.0) <= kColorTolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << describe(v) << " is not colour (" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool near(const Vertex& v, Vec3 window, double tolerance = kPixelTolerance)
{
    return std::fabs(v.x - window.x) <= tolerance && std::fabs(v.y - window.y) <= tolerance;
}

::testing::AssertionResult isAt(const Vertex& v, Vec3 window)
{
    if (near(v, window)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << describe(v) << " is not at window (" << window.x << ", " << window.y << ")";
}

// The program's colours come from the standard generator; the tests seed it
// to replay its sequence, so predictability is the point here.
void seedGenerator(unsigned seed)
{
    std::srand(seed);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
}

int nextRandom()
{
    return std::rand();  // NOLINT(cert-msc30-c,cert-msc50-cpp)
}

// One colour component as the program's generator contract defines it.
float replayedUnit()
{
    return static_cast<float>(nextRandom() % 1000 / 1000.0);
}

Color replayedVertexColor()
{
    const float blue = replayedUnit();
    const float green = replayedUnit();
    const float red = replayedUnit();
    return {red, green, blue};
}

void loadMatrices(const Mat4& projection, const Mat4& modelview)
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(modelview.data());
}

void setColor(Color c)
{
    glColor3f(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b));
}

Color currentColor()
{
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    return {c[0], c[1], c[2]};
}

float currentLineWidth()
{
    GLfloat width = 0.0F;
    glGetFloatv(GL_LINE_WIDTH, &width);
    return width;
}

// Every test starts from, and returns to, the state start-up leaves: the
// fixed projection selected, white, width 1, the starting camera, the cube
// at the origin.
class SceneTest : public ::testing::Test {
protected:
    void TearDown() override { restoreStartUpState(); }
};

// ---------------------------------------------------------------------------
// The primitives alone, under an orthographic box of half-width h around the
// origin: world (x, y, z) lands at window ((x + h) / 2h * 250, (y + h) / 2h *
// 250) with depth (1 - z / h) / 2, so nothing is clipped and every expected
// position is plain arithmetic.

class PrimitiveTest : public SceneTest {
protected:
    void useBox(double h)
    {
        half = h;
        loadMatrices(model::viewMath::ortho(-h, h, -h, h, -h, h), model::viewMath::identity());
    }
    Vec3 window(double x, double y, double z) const
    {
        return {(x + half) / (2.0 * half) * kWindowSize, (y + half) / (2.0 * half) * kWindowSize,
                (1.0 - z / half) / 2.0};
    }
    double half = 1.0;
};

TEST_F(PrimitiveTest, FeedbackReportsEachSegmentAndBitmapWithPlaceAndColour)
{
    // A hand-made triangle loop and one bitmap, so that the tests below can
    // trust what feedback mode gives on this graphics library.
    useBox(10.0);
    const std::vector<Item> items = feedback::record([] {
        glBegin(GL_LINE_LOOP);
        glColor3f(1.0F, 0.0F, 0.0F);
        glVertex3d(0.0, 0.0, 0.0);
        glColor3f(0.0F, 1.0F, 0.0F);
        glVertex3d(4.0, 0.0, 0.0);
        glColor3f(0.0F, 0.0F, 1.0F);
        glVertex3d(0.0, -2.0, 5.0);
        glEnd();
        glColor3f(0.5F, 0.25F, 1.0F);
        glRasterPos3f(-8.0F, 6.0F, 0.0F);
        glBitmap(0, 0, 0.0F, 0.0F, 0.0F, 0.0F, nullptr);
    });
    ASSERT_EQ(items.size(), 4U);
    const Vec3 corners[] = {{125.0, 125.0, 0.5}, {175.0, 125.0, 0.5}, {125.0, 100.0, 0.25}};
    const Color colors[] = {kRed, kGreen, kBlue};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        ASSERT_TRUE(feedback::isSegment(items[i]));
        const std::size_t next = (i + 1) % 3;
        EXPECT_TRUE(isAt(items[i].vertices[0], corners[i]));
        EXPECT_NEAR(items[i].vertices[0].z, corners[i].z, kDepthTolerance);
        EXPECT_TRUE(hasColor(items[i].vertices[0], colors[i]));
        EXPECT_TRUE(isAt(items[i].vertices[1], corners[next]));
        EXPECT_TRUE(hasColor(items[i].vertices[1], colors[next]));
    }
    ASSERT_EQ(items[3].kind, Kind::bitmap);
    EXPECT_TRUE(isAt(items[3].vertices[0], {25.0, 200.0, 0.5}));
    EXPECT_TRUE(hasColor(items[3].vertices[0], {0.5, 0.25, 1.0}));
}

enum class Primitive { outline, colored };

struct CircleCase {
    const char* name;
    Primitive primitive;
    float centerX;
    float centerY;
    float centerZ;  // outline only; colour circles lie in z = 0
    float radius;
    int segments;
    int vertices;  // what the loop must yield, counted by hand
};

const CircleCase kCircleCases[] = {
    {"innermost concentric", Primitive::outline, 0.0F, 0.0F, 0.0F, 0.5F, 360, 360},
    {"outermost concentric", Primitive::outline, 0.0F, 0.0F, 0.0F, 5.0F, 360, 360},
    {"outline off the plane", Primitive::outline, -2.0F, 3.0F, 2.5F, 4.0F, 60, 60},
    {"colour circle 1", Primitive::colored, 1.0F, 1.0F, 0.0F, 2.0F, 60, 60},
    {"colour circle 2", Primitive::colored, -6.0F, -4.0F, 0.0F, 3.0F, 30, 30},
    {"colour circle 3", Primitive::colored, 4.0F, -3.0F, 0.0F, 1.0F, 30, 30},
    // 360 / 11 accumulated eleven times stops just short of 180 degrees.
    {"eleven segments", Primitive::outline, 1.0F, 1.0F, 0.0F, 2.0F, 11, 12},
};

void drawCase(const CircleCase& c)
{
    if (c.primitive == Primitive::outline) {
        drawCircle(c.centerX, c.centerY, c.centerZ, c.radius, c.segments);
    } else {
        drawColorCircle(c.centerX, c.centerY, c.radius, c.segments);
    }
}

TEST_F(PrimitiveTest, CircleIsAClosedClockwiseLoopFromStraightBelowTheCentre)
{
    useBox(10.0);
    for (const CircleCase& c : kCircleCases) {
        SCOPED_TRACE(c.name);
        const std::vector<Item> items = feedback::record([&c] { drawCase(c); });
        const std::vector<Item> segs = feedback::segments(items);
        EXPECT_EQ(items.size(), segs.size()) << "only line segments";
        // A closed loop has as many segments as vertices.
        ASSERT_EQ(segs.size(), static_cast<std::size_t>(c.vertices));

        const double z = c.primitive == Primitive::outline ? c.centerZ : 0.0;
        const double stepDegrees = 360.0 / c.segments;
        double signedArea = 0.0;
        for (std::size_t i = 0; i < segs.size(); ++i) {
            const Vertex& from = segs[i].vertices[0];
            const Vertex& to = segs[i].vertices[1];
            const double angle = (-180.0 + static_cast<double>(i) * stepDegrees) * kPi / 180.0;
            const Vec3 expected = window(c.centerX + c.radius * std::sin(angle),
                                         c.centerY + c.radius * std::cos(angle), z);
            EXPECT_TRUE(isAt(from, expected)) << "vertex " << i;
            EXPECT_NEAR(from.z, expected.z, kDepthTolerance) << "vertex " << i;
            const Vertex& next = segs[(i + 1) % segs.size()].vertices[0];
            EXPECT_TRUE(near(to, {next.x, next.y, 0.0}, 1e-6))
                << "segment " << i << " does not end where the next begins";
            signedArea += from.x * to.y - to.x * from.y;
        }
        // Negative area in window coordinates (y up) is clockwise.
        EXPECT_LT(signedArea, 0.0);
        // The first vertex is one radius straight below the centre.
        EXPECT_TRUE(isAt(segs.front().vertices[0], window(c.centerX, c.centerY - c.radius, z)));
    }
}

TEST_F(PrimitiveTest, ElevenSegmentsEndWithAVertexOnTopOfTheFirst)
{
    useBox(10.0);
    const std::vector<Item> segs =
        feedback::segments(feedback::record([] { drawCircle(1.0F, 1.0F, 0.0F, 2.0F, 11); }));
    ASSERT_EQ(segs.size(), 12U);
    // The closing segment runs from the twelfth vertex, just short of 180
    // degrees, back to the first at -180: almost no length at all.
    const Item& closing = segs.back();
    EXPECT_NEAR(closing.vertices[0].x, closing.vertices[1].x, 1e-3);
    EXPECT_NEAR(closing.vertices[0].y, closing.vertices[1].y, 1e-3);
    EXPECT_TRUE(isAt(closing.vertices[1], window(1.0, -1.0, 0.0)));
    // Every other segment spans a full step of 360/11 degrees: a chord of
    // 2 r sin(180/11 degrees) world units.
    const double chord = 2.0 * 2.0 * std::sin(kPi / 11.0) * kWindowSize / 20.0;
    for (std::size_t i = 0; i + 1 < segs.size(); ++i) {
        const Vertex& a = segs[i].vertices[0];
        const Vertex& b = segs[i].vertices[1];
        EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), chord, kPixelTolerance) << "segment " << i;
    }
}

TEST_F(PrimitiveTest, FirstVertexSitsJustLeftOfTheVerticalByTheShortPi)
{
    // With pi taken as 3.14159, -180 degrees is -pi + 2.65359e-6 radians, so
    // the first vertex lies r sin(2.65359e-6) = 2.65359e-6 r left of the
    // centre. A box 2e-4 units wide around the lowest point magnifies that to
    // pixels: 125 / 1e-4 pixels a unit.
    struct Case {
        float centerX;
        float centerY;
        float radius;
        int segments;
    };
    const Case cases[] = {
        {1.0F, 1.0F, 2.0F, 60}, {0.0F, 0.0F, 5.0F, 360}, {-6.0F, -4.0F, 3.0F, 30}};
    constexpr double kHalf = 1e-4;
    for (const Case& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.radius));
        const double bottom = c.centerY - c.radius;
        loadMatrices(model::viewMath::ortho(c.centerX - kHalf, c.centerX + kHalf, bottom - kHalf,
                                            bottom + kHalf, -1.0, 1.0),
                     model::viewMath::identity());
        const std::vector<Item> segs = feedback::segments(feedback::record(
            [&c] { drawCircle(c.centerX, c.centerY, 0.0F, c.radius, c.segments); }));
        ASSERT_FALSE(segs.empty());
        const Vertex& first = segs.front().vertices[0];
        // The graphics library keeps vertices in single precision: at x = 6
        // that is 5e-7 units, most of a pixel here; exact pi would be 7 to
        // 17 pixels off.
        EXPECT_NEAR(first.x, 125.0 - 2.65359e-6 * c.radius * 125.0 / kHalf, 1.0);
        EXPECT_NEAR(first.y, 125.0, 1.0);
    }
}

TEST_F(PrimitiveTest, OutlineTakesTheCurrentColourAndColourCircleItsOwnPerVertex)
{
    useBox(10.0);
    const Color entry{0.25, 0.5, 0.75};
    const unsigned seeds[] = {1U, 7U, 2024U};
    for (const CircleCase& c : kCircleCases) {
        for (const unsigned seed : seeds) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            setColor(entry);
            seedGenerator(seed);
            const std::vector<Item> segs =
                feedback::segments(feedback::record([&c] { drawCase(c); }));
            ASSERT_EQ(segs.size(), static_cast<std::size_t>(c.vertices));

            const int afterDraw = nextRandom();

            seedGenerator(seed);
            std::vector<Color> expected;
            expected.reserve(static_cast<std::size_t>(c.vertices));
            for (int i = 0; i < c.vertices; ++i) {
                expected.push_back(c.primitive == Primitive::outline ? entry
                                                                     : replayedVertexColor());
            }
            // Three values per colour-circle vertex and none for an outline.
            EXPECT_EQ(afterDraw, nextRandom());

            for (std::size_t i = 0; i < segs.size(); ++i) {
                // Smooth shading: each segment runs from its own vertex's
                // colour to the next one's, the closing one back to the first.
                EXPECT_TRUE(hasColor(segs[i].vertices[0], expected[i])) << "vertex " << i;
                EXPECT_TRUE(hasColor(segs[i].vertices[1], expected[(i + 1) % expected.size()]))
                    << "end of segment " << i;
            }
        }
    }
}

TEST_F(PrimitiveTest, EachStepLeavesColourAndLineWidthAsItsCallersExpect)
{
    useBox(20.0);
    const Color entry{0.25, 0.5, 0.75};
    constexpr float kEntryWidth = 3.0F;
    struct Case {
        const char* name;
        std::function<void()> step;
        Color colorAfter;
        float widthAfter;
    };
    const Case cases[] = {
        {"randomUnit", [] { randomUnit(); }, entry, kEntryWidth},
        {"drawCircle", [] { drawCircle(0.0F, 0.0F, 0.0F, 5.0F, 360); }, entry, kEntryWidth},
        {"drawColorCircle", [] { drawColorCircle(1.0F, 1.0F, 2.0F, 60); }, kWhite, 1.0F},
        {"drawAxes", [] { drawAxes(); }, kBlue, kEntryWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setColor(entry);
        glLineWidth(kEntryWidth);
        c.step();
        const Color after = currentColor();
        EXPECT_NEAR(after.r, c.colorAfter.r, kColorTolerance);
        EXPECT_NEAR(after.g, c.colorAfter.g, kColorTolerance);
        EXPECT_NEAR(after.b, c.colorAfter.b, kColorTolerance);
        EXPECT_EQ(currentLineWidth(), c.widthAfter);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW) << "no primitive selects a matrix";
    }
}

TEST_F(PrimitiveTest, AxesAreThreeColouredLinesFromTheOriginThenThreeLabels)
{
    // A box of half-width 20 looking down -Z: X goes right, Y up, and Z
    // towards the viewer, so it shows only in the depth.
    useBox(20.0);
    glutSpy::reset();
    const std::vector<Item> items = feedback::record([] { drawAxes(); });
    ASSERT_EQ(items.size(), 6U);

    struct Line {
        Color color;
        Vec3 to;
    };
    const Line lines[] = {
        {kRed, {218.75, 125.0, 0.5}},
        {kGreen, {125.0, 218.75, 0.5}},
        {kBlue, {125.0, 125.0, 0.125}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("axis " + std::to_string(i));
        const Item& item = items[static_cast<std::size_t>(i)];
        ASSERT_TRUE(feedback::isSegment(item));
        EXPECT_TRUE(isAt(item.vertices[0], {125.0, 125.0, 0.5}));
        EXPECT_NEAR(item.vertices[0].z, 0.5, kDepthTolerance);
        EXPECT_TRUE(isAt(item.vertices[1], lines[i].to));
        EXPECT_NEAR(item.vertices[1].z, lines[i].to.z, kDepthTolerance);
        EXPECT_TRUE(hasColor(item.vertices[0], lines[i].color));
        EXPECT_TRUE(hasColor(item.vertices[1], lines[i].color));
    }

    // Each label is its axis's capital letter in the 9 by 15 font.
    const std::vector<glutSpy::BitmapCharacter>& drawn = glutSpy::bitmapCharacters();
    ASSERT_EQ(drawn.size(), 3U);
    const char letters[] = {'X', 'Y', 'Z'};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[i].character, letters[i]) << "label " << i;
        EXPECT_EQ(drawn[i].font, GLUT_BITMAP_9_BY_15) << "label " << i;
    }

    // Labels 5 units along each axis, in the axis colour.
    const Line labels[] = {
        {kRed, {156.25, 125.0, 0.5}},
        {kGreen, {125.0, 156.25, 0.5}},
        {kBlue, {125.0, 125.0, 0.375}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("label " + std::to_string(i));
        const Item& item = items[3 + static_cast<std::size_t>(i)];
        ASSERT_EQ(item.kind, Kind::bitmap);
        EXPECT_TRUE(isAt(item.vertices[0], labels[i].to));
        EXPECT_NEAR(item.vertices[0].z, labels[i].to.z, kDepthTolerance);
        EXPECT_TRUE(hasColor(item.vertices[0], labels[i].color));
    }
}

TEST_F(PrimitiveTest, RandomUnitTakesTheThousandthsBelowOne)
{
    seedGenerator(12345U);
    std::vector<float> values;
    values.reserve(20000);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(randomUnit());
    }
    seedGenerator(12345U);
    float lowest = 1.0F;
    float highest = 0.0F;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float v = values[i];
        ASSERT_EQ(v, replayedUnit()) << "draw " << i;
        ASSERT_GE(v, 0.0F) << "draw " << i;
        ASSERT_LE(v, 0.999F) << "draw " << i;
        ASSERT_NEAR(v * 1000.0, std::round(v * 1000.0), 1e-3) << "draw " << i;
        lowest = std::fmin(lowest, v);
        highest = std::fmax(highest, v);
    }
    // Over twenty thousand draws both ends of the range turn up.
    EXPECT_EQ(lowest, 0.0F);
    EXPECT_EQ(highest, 0.999F);
}

// ---------------------------------------------------------------------------
// Whole frames under the program's own camera and projection.

class FrameTest : public SceneTest {
protected:
    void SetUp() override { initCamera(); }

    static Vec3 project(Vec3 world)
    {
        return model::viewMath::project(model::viewMath::startView(),
                                        model::viewMath::fixedProjection(), kWindowSize,
                                        kWindowSize, world);
    }
};

// The index of the first item of each part of a frame, in drawing order.
constexpr std::size_t kAxesAt = kConcentricSegments;
constexpr std::size_t kLabelsAt = kAxesAt + kAxisSegments;
constexpr std::size_t kColorCirclesAt = kLabelsAt + kLabels;
constexpr std::size_t kCubeAt = kColorCirclesAt + kColorCircleSegments;

// How many segments the toolkit's wire cube gives, asked of the toolkit.
std::size_t toolkitCubeSegments()
{
    loadMatrices(model::viewMath::fixedProjection(), model::viewMath::startView());
    const std::vector<Item> items = feedback::record([] { glutWireCube(model::kCubeEdge); });
    EXPECT_EQ(feedback::segments(items).size(), items.size());
    return items.size();
}

TEST_F(FrameTest, FrameIsConcentricCirclesAxesLabelsColourCirclesThenCube)
{
    const std::size_t cubeSegments = toolkitCubeSegments();
    ASSERT_GE(cubeSegments, 12U);
    initGraphics();

    const std::vector<Item> items = feedback::record([] { display(); });
    ASSERT_EQ(items.size(), kCubeAt + cubeSegments);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool label = i >= kLabelsAt && i < kColorCirclesAt;
        ASSERT_EQ(items[i].kind == Kind::bitmap, label) << "item " << i;
        ASSERT_EQ(feedback::isSegment(items[i]), !label) << "item " << i;
    }

    const double radii[] = {0.5, 0.75, 1.0, 2.0, 5.0};
    for (std::size_t k = 0; k < 5; ++k) {
        for (std::size_t i = 0; i < 360; ++i) {
            const Vertex& v = items[k * 360 + i].vertices[0];
            const double angle = (-180.0 + static_cast<double>(i)) * kPi / 180.0;
            ASSERT_TRUE(
                isAt(v, project({radii[k] * std::sin(angle), radii[k] * std::cos(angle), 0.0})))
                << "radius " << radii[k] << ", vertex " << i;
            ASSERT_TRUE(hasColor(v, kWhite)) << "radius " << radii[k] << ", vertex " << i;
        }
    }

    struct ColorCircle {
        double centerX;
        double centerY;
        double radius;
        std::size_t vertices;
    };
    const ColorCircle circles[] = {
        {1.0, 1.0, 2.0, 60}, {-6.0, -4.0, 3.0, 30}, {4.0, -3.0, 1.0, 30}};
    std::size_t at = kColorCirclesAt;
    for (const ColorCircle& c : circles) {
        for (std::size_t i = 0; i < c.vertices; ++i, ++at) {
            const double angle =
                (-180.0 + static_cast<double>(i) * 360.0 / static_cast<double>(c.vertices)) * kPi /
                180.0;
            ASSERT_TRUE(
                isAt(items[at].vertices[0], project({c.centerX + c.radius * std::sin(angle),
                                                     c.centerY + c.radius * std::cos(angle), 0.0})))
                << "colour circle at (" << c.centerX << ", " << c.centerY << "), vertex " << i;
        }
    }
}

TEST_F(FrameTest, AxesAndLabelsLandWhereTheViewPutsThem)
{
    const std::vector<Item> items = feedback::record([] { display(); });
    ASSERT_GE(items.size(), kColorCirclesAt);

    const Vec3 origin = project({0.0, 0.0, 0.0});
    // The eye looks at the origin, so it lands in the middle of the window.
    EXPECT_NEAR(origin.x, 125.0, 1e-9);
    EXPECT_NEAR(origin.y, 125.0, 1e-9);

    struct Axis {
        Color color;
        Vec3 end;
        // The label's window position worked out by hand: the view's side
        // (1, 0, -1)/sqrt 2, up (-1, 2, -1)/sqrt 6 and depth 55/sqrt 3 for
        // each label point, a 90 degree field and 125 pixels a unit of NDC.
        double labelX;
        double labelY;
        Vec3 label;
    };
    const Axis axes[] = {
        {kRed, {15.0, 0.0, 0.0}, 138.918, 116.965, {5.0, 0.0, 0.0}},
        {kGreen, {0.0, 15.0, 0.0}, 125.000, 141.071, {0.0, 5.0, 0.0}},
        {kBlue, {0.0, 0.0, 15.0}, 111.082, 116.965, {0.0, 0.0, 5.0}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("axis " + std::to_string(i));
        const Item& line = items[kAxesAt + i];
        EXPECT_TRUE(isAt(line.vertices[0], origin));
        EXPECT_TRUE(isAt(line.vertices[1], project(axes[i].end)));
        EXPECT_NEAR(line.vertices[1].z, project(axes[i].end).z, kDepthTolerance);
        EXPECT_TRUE(hasColor(line.vertices[0], axes[i].color));
        EXPECT_TRUE(hasColor(line.vertices[1], axes[i].color));

        const Vertex& raster = items[kLabelsAt + i].vertices[0];
        EXPECT_TRUE(hasColor(raster, axes[i].color));
        EXPECT_NEAR(raster.x, axes[i].labelX, 5e-3);
        EXPECT_NEAR(raster.y, axes[i].labelY, 5e-3);
        EXPECT_TRUE(isAt(raster, project(axes[i].label)));
        EXPECT_NEAR(raster.z, project(axes[i].label).z, kDepthTolerance);
    }
}

TEST_F(FrameTest, CubeIsTwelveWhiteEdgesAroundItsCentre)
{
    const Vec3 centres[] = {
        {0.0, 0.0, 0.0}, {0.1, 0.0, 0.0}, {0.0, -0.3, 0.0}, {-2.0, 1.5, 3.2}, {4.0, 0.0, -6.5}};
    const double half = model::kCubeEdge / 2.0;
    for (const Vec3& centre : centres) {
        SCOPED_TRACE("cube at (" + std::to_string(centre.x) + ", " + std::to_string(centre.y) +
                     ", " + std::to_string(centre.z) + ")");
        cubeX = centre.x;
        cubeY = centre.y;
        cubeZ = centre.z;
        const std::vector<Item> items = feedback::record([] { display(); });
        ASSERT_GT(items.size(), kCubeAt);

        // The twelve edges join corners that differ in one coordinate.
        struct Edge {
            Vec3 a;
            Vec3 b;
            int seen;
        };
        std::vector<Edge> edges;
        for (int corner = 0; corner < 8; ++corner) {
            for (int axis = 0; axis < 3; ++axis) {
                const int other = corner | (1 << axis);
                if (other == corner) {
                    continue;
                }
                auto cornerAt = [&](int bits) {
                    return project({centre.x + ((bits & 1) != 0 ? half : -half),
                                    centre.y + ((bits & 2) != 0 ? half : -half),
                                    centre.z + ((bits & 4) != 0 ? half : -half)});
                };
                edges.push_back({cornerAt(corner), cornerAt(other), 0});
            }
        }
        ASSERT_EQ(edges.size(), 12U);

        for (std::size_t i = kCubeAt; i < items.size(); ++i) {
            const Vertex& p = items[i].vertices[0];
            const Vertex& q = items[i].vertices[1];
            EXPECT_TRUE(hasColor(p, kWhite)) << "cube segment " << i - kCubeAt;
            EXPECT_TRUE(hasColor(q, kWhite)) << "cube segment " << i - kCubeAt;
            bool matched = false;
            for (Edge& e : edges) {
                if ((near(p, e.a) && near(q, e.b)) || (near(p, e.b) && near(q, e.a))) {
                    ++e.seen;
                    matched = true;
                }
            }
            EXPECT_TRUE(matched) << "cube segment " << i - kCubeAt << " from " << describe(p)
                                 << " to " << describe(q) << " is no edge of the cube";
        }
        for (std::size_t e = 0; e < edges.size(); ++e) {
            EXPECT_GT(edges[e].seen, 0)
                << "edge " << e << " from (" << edges[e].a.x << ", " << edges[e].a.y << ") to ("
                << edges[e].b.x << ", " << edges[e].b.y << ") is not drawn";
        }
    }
}

TEST_F(FrameTest, FrameLeavesTheViewSelectedInWhiteAtWidthOne)
{
    struct Case {
        const char* name;
        CameraState view;
        Color entryColor;
        float entryWidth;
        GLenum entryMode;
        bool customProjection;  // an orthographic box instead of the fixed projection
        float clearGrey;        // red, green, blue and alpha of the clear colour
    };
    CameraState start = camera;
    CameraState orbited = camera;
    orbited.eyeX = -12.0;
    orbited.eyeZ = 16.0;
    CameraState elsewhere = camera;
    elsewhere.eyeX = 3.0;
    elsewhere.eyeY = -4.0;
    elsewhere.eyeZ = 12.0;
    elsewhere.centerX = 1.0;
    elsewhere.centerY = 2.0;
    elsewhere.centerZ = -1.0;
    elsewhere.upX = 0.2;
    elsewhere.upY = 1.0;
    elsewhere.upZ = 0.1;
    const Case cases[] = {
        {"start-up state", start, kWhite, 1.0F, GL_PROJECTION, false, 0.0F},
        {"orbited eye, modelview selected", orbited, kWhite, 1.0F, GL_MODELVIEW, false, 0.0F},
        {"red, wide, texture matrix selected", start, kRed, 4.0F, GL_TEXTURE, false, 0.0F},
        {"other centre and up, custom projection and clear colour",
         elsewhere,
         {0.3, 0.2, 0.1},
         2.0F,
         GL_PROJECTION,
         true,
         0.25F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera = c.view;
        cubeX = 1.5;
        cubeY = -2.5;
        cubeZ = 0.5;
        const Mat4 projection = c.customProjection
                                    ? model::viewMath::ortho(-30, 30, -30, 30, -60, 60)
                                    : model::viewMath::fixedProjection();
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(projection.data());
        glClearColor(c.clearGrey, c.clearGrey, c.clearGrey, c.clearGrey);
        setColor(c.entryColor);
        glLineWidth(c.entryWidth);
        glMatrixMode(c.entryMode);

        display();

        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        const Color after = currentColor();
        EXPECT_NEAR(after.r, 1.0, kColorTolerance);
        EXPECT_NEAR(after.g, 1.0, kColorTolerance);
        EXPECT_NEAR(after.b, 1.0, kColorTolerance);
        EXPECT_EQ(currentLineWidth(), 1.0F);

        // The view of camera, the cube's translation popped.
        const Mat4 view = model::viewMath::lookAt({c.view.eyeX, c.view.eyeY, c.view.eyeZ},
                                                  {c.view.centerX, c.view.centerY, c.view.centerZ},
                                                  {c.view.upX, c.view.upY, c.view.upZ});
        Mat4 modelview{};
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview.data());
        Mat4 projectionAfter{};
        glGetDoublev(GL_PROJECTION_MATRIX, projectionAfter.data());
        for (std::size_t i = 0; i < 16; ++i) {
            EXPECT_NEAR(modelview[i], view[i], 1e-4) << "modelview element " << i;
            EXPECT_NEAR(projectionAfter[i], projection[i], 1e-6) << "projection element " << i;
        }
        GLint stackDepth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackDepth);
        EXPECT_EQ(stackDepth, 1);

        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        for (const GLfloat component : clear) {
            EXPECT_EQ(component, c.clearGrey) << "clear colour";
        }

        EXPECT_TRUE(viewportCoversTheWindow());
    }
}

TEST_F(FrameTest, ConcentricCirclesTakeTheEntryColourAndTheNextFrameIsWhite)
{
    const Color entries[] = {kWhite, kRed, {0.2, 0.4, 0.6}, {0.0, 0.0, 0.0}};
    for (const Color& entry : entries) {
        SCOPED_TRACE("entry colour (" + std::to_string(entry.r) + ", " + std::to_string(entry.g) +
                     ", " + std::to_string(entry.b) + ")");
        setColor(entry);
        const std::vector<Item> first = feedback::record([] { display(); });
        const std::vector<Item> second = feedback::record([] { display(); });
        ASSERT_GT(first.size(), kCubeAt);
        ASSERT_EQ(second.size(), first.size());
        for (std::size_t i = 0; i < kConcentricSegments; ++i) {
            ASSERT_TRUE(hasColor(first[i].vertices[0], entry)) << "first frame, segment " << i;
            ASSERT_TRUE(hasColor(second[i].vertices[0], kWhite)) << "second frame, segment " << i;
        }
        for (std::size_t i = kCubeAt; i < first.size(); ++i) {
            EXPECT_TRUE(hasColor(first[i].vertices[0], kWhite)) << "first frame, cube " << i;
            EXPECT_TRUE(hasColor(second[i].vertices[0], kWhite)) << "second frame, cube " << i;
        }
    }
}

TEST_F(FrameTest, FrameDrawsThreeHundredSixtyRandomValuesBlueGreenRedPerVertex)
{
    const unsigned seeds[] = {1U, 99U, 31337U};
    for (const unsigned seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        seedGenerator(seed);
        const std::vector<Item> items = feedback::record([] { display(); });
        const int after = nextRandom();
        ASSERT_GE(items.size(), kCubeAt);

        seedGenerator(seed);
        std::vector<Color> expected;
        expected.reserve(kColorCircleSegments);
        for (int i = 0; i < kColorCircleSegments; ++i) {
            expected.push_back(replayedVertexColor());
        }
        EXPECT_EQ(after, nextRandom()) << "the frame took other than 360 values";

        // Circle by circle, each loop closing on its own first vertex.
        const std::size_t firsts[] = {0, 60, 90, 120};
        for (std::size_t c = 0; c < 3; ++c) {
            for (std::size_t i = firsts[c]; i < firsts[c + 1]; ++i) {
                const std::size_t next = i + 1 < firsts[c + 1] ? i + 1 : firsts[c];
                const Item& seg = items[kColorCirclesAt + i];
                EXPECT_TRUE(hasColor(seg.vertices[0], expected[i])) << "vertex " << i;
                EXPECT_TRUE(hasColor(seg.vertices[1], expected[next])) << "end of segment " << i;
            }
        }
    }
}

TEST_F(FrameTest, TwoFramesOfOneViewDifferOnlyInTheColourCircles)
{
    const std::vector<Item> first = feedback::record([] { display(); });
    const std::vector<Item> second = feedback::record([] { display(); });
    ASSERT_EQ(first.size(), second.size());
    ASSERT_GT(first.size(), kCubeAt);
    std::size_t recoloured = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].kind, second[i].kind) << "item " << i;
        for (std::size_t k = 0; k < first[i].vertices.size(); ++k) {
            const Vertex& a = first[i].vertices[k];
            const Vertex& b = second[i].vertices[k];
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "item " << i << " moved";
            const bool sameColor = a.r == b.r && a.g == b.g && a.b == b.b;
            const bool colorCircle = i >= kColorCirclesAt && i < kCubeAt;
            if (!colorCircle) {
                ASSERT_TRUE(sameColor) << "item " << i << " changed colour";
            } else if (!sameColor && k == 0) {
                ++recoloured;
            }
        }
    }
    // Three fresh components per vertex: a repeat of all three at a vertex
    // is rare, never most of them.
    EXPECT_GT(recoloured, static_cast<std::size_t>(kColorCircleSegments) * 9 / 10);
}

}  // namespace
