// Frames read back as pixels: what actually lands in the window. Expected
// places come from the textbook viewing transformation in view_math.h and
// were checked against the picture itself.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "glwindow/frame_readback.h"
#include "include/cube_state.h"
#include "model/facts.h"
#include "model/orbit.h"
#include "model/projection.h"
#include "model/scene_colours.h"
#include "model/vectors.h"
#include "model/view_math.h"
#include "src/app/graphics.h"
#include "src/camera/camera.h"
#include "src/scene/scene.h"
#include "tests/support/glut_spy.h"
#include "tests/support/start_state.h"
#include "tools/pictures/pictures.h"

namespace {

using model::Point;
using model::Vec3;

using model::kWindowSize;

using driver::Colour;
using model::kBlack;
using model::kBlue;
using model::kGreen;
using model::kRed;
using model::kWhite;

// A frame as the window shows it: GL reads rows from the bottom, images
// hold them from the top.
driver::Image asImage(const glutSpy::Frame& frame)
{
    driver::Image image;
    image.width = frame.width;
    image.height = frame.height;
    for (int y = frame.height - 1; y >= 0; --y) {
        const std::uint8_t* row = frame.at(0, y);
        image.rgb.insert(image.rgb.end(), row, row + std::ptrdiff_t{3} * frame.width);
    }
    return image;
}

// The image row of window y, which grows upward from the bottom row.
int rowOf(const driver::Image& image, double windowY)
{
    return model::pixelOf({0.0, windowY}, image.height).row;
}

// A one-pixel line through a point lights the pixel holding it or one of its
// neighbours.
::testing::AssertionResult colorNear(const driver::Image& image, Point window, Colour c)
{
    const model::Pixel pixel = model::pixelOf(window, image.height);
    const int col = pixel.col;
    const int row = pixel.row;
    if (driver::colourNear(image, col, row, c)) {
        return ::testing::AssertionSuccess();
    }
    const Colour p =
        image.at(std::clamp(col, 0, image.width - 1), std::clamp(row, 0, image.height - 1));
    return ::testing::AssertionFailure()
           << "no pixel of colour (" << int{c.r} << ", " << int{c.g} << ", " << int{c.b}
           << ") around window (" << window.x << ", " << window.y << "); the pixel there is ("
           << int{p.r} << ", " << int{p.g} << ", " << int{p.b} << ")";
}

// Where a world point lands in the starting view.
Point project(Vec3 world)
{
    return model::project(model::startView(), world);
}

// Keeps a failing frame for a look: the path goes into the failure message.
void keepPicture(const driver::Image& image, const std::string& name)
{
    const std::string path = ::testing::TempDir() + name + ".png";
    pictures::writePng(path, image);
    ADD_FAILURE() << "the frame is in " << path;
}

class FramePixelsTest : public ::testing::Test {
protected:
    void SetUp() override { initCamera(); }
    void TearDown() override { restoreStartUpState(); }

    static driver::Image drawFrame()
    {
        glutSpy::captureNextSwap();
        display();
        EXPECT_TRUE(glutSpy::frameCaptured());
        return asImage(glutSpy::capturedFrame());
    }
};

TEST_F(FramePixelsTest, AxesShowInTheirColoursAndTheCubeInWhiteOnBlack)
{
    const Vec3 cubeCentres[] = {{0.0, 0.0, 0.0}, {2.0, -1.5, 1.0}};
    for (std::size_t k = 0; k < std::size(cubeCentres); ++k) {
        const Vec3& centre = cubeCentres[k];
        const std::string name = "cube at (" + std::to_string(centre.x) + ", " +
                                 std::to_string(centre.y) + ", " + std::to_string(centre.z) + ")";
        SCOPED_TRACE(name);
        cubeX = centre.x;
        cubeY = centre.y;
        cubeZ = centre.z;
        // Leave grey in the back buffer: the frame must clear it itself.
        glClearColor(0.5F, 0.5F, 0.5F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
        const driver::Image frame = drawFrame();
        ASSERT_EQ(frame.width, kWindowSize);
        ASSERT_EQ(frame.height, kWindowSize);
        bool asExpected = true;

        // Far outside the cube's outline and the axes' ends.
        const Point background[] = {{2.5, 2.5},     {247.5, 2.5},  {2.5, 247.5},
                                    {247.5, 247.5}, {40.5, 200.5}, {210.5, 40.5}};
        for (const Point& p : background) {
            const model::Pixel pixel = model::pixelOf(p, frame.height);
            const bool black = frame.at(pixel.col, pixel.row) == kBlack;
            asExpected = asExpected && black;
            EXPECT_TRUE(black) << "at (" << p.x << ", " << p.y << ")";
        }

        // Each axis beyond the colour circles and its label, between the
        // cube's outline and the axis end, at least 3 pixels from any edge.
        struct AxisPoint {
            Vec3 world;
            Colour color;
        };
        const AxisPoint axisPoints[] = {
            {{13.0, 0.0, 0.0}, kRed},   {{14.5, 0.0, 0.0}, kRed},  {{0.0, 13.5, 0.0}, kGreen},
            {{0.0, 14.5, 0.0}, kGreen}, {{0.0, 0.0, 13.0}, kBlue}, {{0.0, 0.0, 14.5}, kBlue},
        };
        const std::vector<model::Segment> edges = model::cubeEdges(model::startView(), centre);
        for (const AxisPoint& a : axisPoints) {
            const Point window = project(a.world);
            for (const model::Segment& e : edges) {
                ASSERT_GT(model::distance(window, e), 3.0)
                    << "test point (" << a.world.x << ", " << a.world.y << ", " << a.world.z
                    << ") lies under a cube edge";
            }
            const ::testing::AssertionResult shown = colorNear(frame, window, a.color);
            asExpected = asExpected && shown;
            EXPECT_TRUE(shown) << "axis point (" << a.world.x << ", " << a.world.y << ", "
                               << a.world.z << ")";
        }

        // The cube is drawn last, so nothing covers its edges.
        for (std::size_t i = 0; i < edges.size(); ++i) {
            for (const double t : {0.25, 0.5, 0.75}) {
                const model::Segment& e = edges[i];
                const Point window{e.a.x + t * (e.b.x - e.a.x), e.a.y + t * (e.b.y - e.a.y)};
                const ::testing::AssertionResult shown = colorNear(frame, window, kWhite);
                asExpected = asExpected && shown;
                EXPECT_TRUE(shown) << "edge " << i << " at " << t;
            }
        }

        if (!asExpected) {
            keepPicture(frame, "axisdrag-frame-" + std::to_string(k));
        }
    }
}

TEST_F(FramePixelsTest, ColourCirclesAreFivePixelsThickWhateverWidthWasSet)
{
    // An orthographic box of half-width 10: the circle of radius 2 around
    // (1, 1) has its lowest point at window (137.5, 112.5). Column 136 crosses
    // the nearly horizontal first segment at y of about 112.6.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(model::viewMath::ortho(-10, 10, -10, 10, -10, 10).data());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    constexpr int kColumn = 136;

    struct Case {
        const char* name;
        std::function<void()> draw;
        float entryWidth;
        int thickness;  // pixels in the column
    };
    const Case cases[] = {
        {"outline at width 1", [] { drawCircle(1.0F, 1.0F, 0.0F, 2.0F, 60); }, 1.0F, 1},
        {"outline at width 3", [] { drawCircle(1.0F, 1.0F, 0.0F, 2.0F, 60); }, 3.0F, 3},
        {"colour circle after width 1", [] { drawColorCircle(1.0F, 1.0F, 2.0F, 60); }, 1.0F, 5},
        {"colour circle after width 3", [] { drawColorCircle(1.0F, 1.0F, 2.0F, 60); }, 3.0F, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seed 1 gives the first two vertices bright colours, so the segment
        // between them never fades to black.
        std::srand(1U);  // NOLINT(cert-msc32-c,cert-msc51-cpp): replays a known sequence
        glColor3f(1.0F, 1.0F, 1.0F);
        glLineWidth(c.entryWidth);
        glClear(GL_COLOR_BUFFER_BIT);
        c.draw();

        glutSpy::Frame frame;
        frame.width = kWindowSize;
        frame.height = kWindowSize;
        frame.rgb = glwindow::readBackBuffer(kWindowSize, kWindowSize);

        const driver::Image image = asImage(frame);
        int lit = 0;
        int lowest = -1;
        int highest = -1;
        for (int y = 95; y < 130; ++y) {
            if (image.at(kColumn, rowOf(image, y)) != kBlack) {
                ++lit;
                lowest = lowest < 0 ? y : lowest;
                highest = y;
            }
        }
        EXPECT_EQ(lit, c.thickness);
        EXPECT_EQ(highest - lowest + 1, c.thickness) << "the lit pixels are not one run";
        EXPECT_LE(lowest, 112);
        EXPECT_GE(highest, 112);
    }
}

}  // namespace
