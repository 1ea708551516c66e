// The window and the starting picture of the real program, read back from the
// X server and compared with the scene projected independently in model.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "session.h"
#include "tools/pictures/pictures.h"

namespace {

using driver::Colour;
using model::Point;
using model::Vec3;

class StartPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The same checks of another program's first picture, such as the
        // web page's (its browser tests name the file); cases about the
        // running program are skipped then.
        if (const char* picture = std::getenv("AXISDRAG_START_PICTURE")) {
            ASSERT_NO_THROW(image = pictures::readPng(picture));
        } else {
            ASSERT_NO_THROW(session.emplace());
            image = session->grab();
        }
        ASSERT_EQ(image.width, model::kWindowSize);
        ASSERT_EQ(image.height, model::kWindowSize);
        cube = model::cubeEdges(view, {0, 0, 0});
    }

    Point at(const Vec3& p) const { return model::project(view, p); }

    std::optional<e2e::Session> session;
    driver::Image image;
    model::View view = model::startView();
    std::vector<model::Segment> cube;
};

TEST_F(StartPicture, IsBlackOutsideTheProjectedScene)
{
    // The box around everything drawn: cube corners, axis ends and label glyphs.
    std::vector<Point> extent;
    for (const auto& edge : cube) {
        extent.push_back(edge.a);
        extent.push_back(edge.b);
    }
    for (Vec3 unit : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
        extent.push_back(at(15 * unit));
        const Point label = at(5 * unit);
        extent.push_back({label.x + 12, label.y + 18});
    }
    double left = 1e9;
    double right = -1e9;
    double bottom = 1e9;
    double top = -1e9;
    for (Point p : extent) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    const double margin = 3.0;
    ASSERT_GT(left, 10.0) << "the scene should leave a border to look at";
    ASSERT_LT(right, 240.0);

    int lit = 0;
    std::string first;
    for (int row = 0; row < image.height; ++row) {
        for (int col = 0; col < image.width; ++col) {
            const double x = col + 0.5;
            const double y = model::kWindowSize - row - 0.5;
            const bool outside =
                x < left - margin || x > right + margin || y < bottom - margin || y > top + margin;
            if (outside && image.at(col, row) != model::kBlack) {
                if (lit++ == 0) {
                    first = "(" + std::to_string(col) + ", " + std::to_string(row) + ")";
                }
            }
        }
    }
    EXPECT_EQ(lit, 0) << "pixels lit outside the scene, the first at column, row " << first;
}

struct AxisCase {
    const char* name;
    Vec3 direction;
    Colour colour;
};

void PrintTo(const AxisCase& c, std::ostream* out)
{
    *out << c.name << " axis";
}

class StartAxes : public StartPicture, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(StartAxes, RunInTheirColourAlongTheirProjectedLineToFifteenUnits)
{
    const AxisCase& axis = GetParam();
    int checked = 0;
    // Quarter units from 7.75 up to 14.75.
    for (int quarters = 31; quarters < 60; ++quarters) {
        const double t = quarters / 4.0;
        const Point p = at(t * axis.direction);
        if (model::distance(p, cube) < 3.0) {
            continue;  // the cube is drawn last and covers the axis here
        }
        ++checked;
        EXPECT_TRUE(e2e::colourNear(image, p, axis.colour))
            << axis.name << " axis missing " << t << " units out, at " << e2e::describe(p);
    }
    EXPECT_GE(checked, 6);
    for (double t : {16.0, 17.0, 18.0}) {
        const Point p = at(t * axis.direction);
        EXPECT_FALSE(e2e::colourNear(image, p, axis.colour))
            << axis.name << " axis drawn past 15 units, " << t << " units out";
    }
}

INSTANTIATE_TEST_SUITE_P(EachAxis, StartAxes,
                         ::testing::Values(AxisCase{"X", {1, 0, 0}, model::kRed},
                                           AxisCase{"Y", {0, 1, 0}, model::kGreen},
                                           AxisCase{"Z", {0, 0, 1}, model::kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartPicture, ShowsTheWhiteCubeEdgesWhereTheyProject)
{
    const auto samples = e2e::samplesAlong(cube);
    ASSERT_GE(samples.size(), 60U);
    for (Point p : samples) {
        EXPECT_TRUE(e2e::colourNear(image, p, model::kWhite))
            << "no cube edge at " << e2e::describe(p);
    }
}

struct CircleCase {
    const char* name;
    double centreX, centreY, radius;
};

void PrintTo(const CircleCase& c, std::ostream* out)
{
    *out << "circle " << c.name;
}

class StartColourCircles : public StartPicture, public ::testing::WithParamInterface<CircleCase> {};

// A random vertex colour: neither the background, nor the white of the
// circles and the cube, nor an axis colour.
bool randomColour(Colour c)
{
    return c != model::kBlack && c != model::kWhite && c != model::kRed && c != model::kGreen &&
           c != model::kBlue;
}

TEST_P(StartColourCircles, AreColouredAlongTheirOutline)
{
    const CircleCase& circle = GetParam();
    int checked = 0;
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2.0 * M_PI / 12.0;
        const Point p = at({circle.centreX + circle.radius * std::sin(a),
                            circle.centreY + circle.radius * std::cos(a), 0.0});
        if (model::distance(p, cube) < 1.5) {
            continue;  // a cube edge crosses the outline here
        }
        ++checked;
        const model::Pixel px = model::pixelOf(p);
        EXPECT_TRUE(randomColour(image.at(px.col, px.row)))
            << "circle " << circle.name << " not coloured at " << e2e::describe(p);
    }
    EXPECT_GE(checked, 6);
}

INSTANTIATE_TEST_SUITE_P(EachCircle, StartColourCircles,
                         ::testing::Values(CircleCase{"AroundOneOne", 1, 1, 2},
                                           CircleCase{"AroundMinusSixMinusFour", -6, -4, 3},
                                           CircleCase{"AroundFourMinusThree", 4, -3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LabelCase {
    const char* name;
    Vec3 position;
    Vec3 axisEnd;
    Colour colour;
};

void PrintTo(const LabelCase& c, std::ostream* out)
{
    *out << c.name << " label";
}

class StartLabels : public StartPicture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(StartLabels, SitBesideTheirProjectedRasterPosition)
{
    // A 9 x 15 glyph grows right and up from its raster position. Pixels of
    // the label's colour off its own axis line belong to the glyph.
    const LabelCase& label = GetParam();
    const Point origin = at(label.position);
    const model::Segment axis{at({0, 0, 0}), at(label.axisEnd)};
    auto glyphPixels = [&](Point corner) {
        int count = 0;
        for (int dy = -3; dy <= 16; ++dy) {
            for (int dx = -2; dx <= 11; ++dx) {
                const Point p{corner.x + dx, corner.y + dy};
                const model::Pixel px = model::pixelOf(p);
                if (e2e::inside(image, px) && image.at(px.col, px.row) == label.colour &&
                    model::distance({px.col + 0.5, model::kWindowSize - px.row - 0.5}, axis) >
                        2.5) {
                    ++count;
                }
            }
        }
        return count;
    };
    EXPECT_GE(glyphPixels(origin), 8)
        << label.name << " label missing at " << e2e::describe(origin);
    // Twenty pixels to either side there is none of it.
    EXPECT_EQ(glyphPixels({origin.x - 20, origin.y}), 0);
    EXPECT_EQ(glyphPixels({origin.x + 20, origin.y}), 0);
}

// In the starting view the Z label lies under the colour circle around
// (-6, -4), which is drawn after it, so only X and Y can be seen.
INSTANTIATE_TEST_SUITE_P(EachLabel, StartLabels,
                         ::testing::Values(LabelCase{"X", {5, 0, 0}, {15, 0, 0}, model::kRed},
                                           LabelCase{"Y", {0, 5, 0}, {0, 15, 0}, model::kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartPicture, IsNeitherRedrawnNorReportedWhileNothingHappens)
{
    if (!session) {
        GTEST_SKIP() << "a picture from a file";
    }
    // Every redraw gives the colour circles new colours, so an unchanged
    // picture means no frame was drawn.
    EXPECT_FALSE(session->changesWithin(image, e2e::kQuietPeriod));
    EXPECT_EQ(session->program().readLine(driver::Duration{200}), std::nullopt);
}

}  // namespace
