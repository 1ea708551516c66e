// The atlas's figures, made under the program's camera and projection for
// every cell, against the same shares worked out here for a few eyes from
// the tests' own model: the axes projected by view_math, every direction
// tried every 0.01 degree against the six tests of the report's decision.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <vector>

#include "common/atlas/atlas.h"
#include "common/rules/rule.h"
#include "model/decision.h"
#include "model/facts.h"
#include "model/orbit.h"
#include "src/camera/camera.h"
#include "tests/support/start_state.h"

namespace {

// Where the registry lists the rule of that name, as the figures are ordered.
std::size_t placeOf(const char* name)
{
    const std::vector<const rules::Rule*>& all = rules::all();
    const auto found = std::find(all.begin(), all.end(), rules::find(name));
    EXPECT_NE(found, all.end()) << name;
    return static_cast<std::size_t>(found - all.begin());
}

// Directions the model tries round the circle: each one is 0.01 degree, and
// each of the dozen or so borders may be off by up to half of that.
constexpr int kTries = 36000;
constexpr double kShareClose = 3e-4;

struct ModelShares {
    double unknown;  // the program's, and nearest-within-tolerance's
    double ordered;  // within two wedges or more
};

ModelShares modelShares(const model::View& view)
{
    int unknown = 0;
    int ordered = 0;
    for (int i = 0; i < kTries; ++i) {
        const double direction = 2.0 * M_PI * (i + 0.5) / kTries;
        const model::Classification c =
            model::classify(view, std::cos(direction), std::sin(direction));
        const std::size_t matches = model::matches(c.angle).size();
        unknown += matches == 0 ? 1 : 0;
        ordered += matches >= 2 ? 1 : 0;
    }
    return {static_cast<double>(unknown) / kTries, static_cast<double>(ordered) / kTries};
}

// The eye in the direction (degrees) at the orbit's distance, 20 sqrt 2.
model::View viewFrom(double azimuth, double elevation)
{
    const double d = model::kOrbitRadius * std::sqrt(2.0);
    const double a = azimuth * M_PI / 180.0;
    const double e = elevation * M_PI / 180.0;
    return {{d * std::cos(e) * std::cos(a), d * std::sin(e), d * std::cos(e) * std::sin(a)}};
}

class Atlas : public ::testing::Test {
protected:
    void SetUp() override { restoreStartUpState(); }
    void TearDown() override { restoreStartUpState(); }
};

TEST_F(Atlas, CellsHoldTheSharesTheModelGivesTheirEyes)
{
    const std::vector<atlas::Figures> cells = atlas::measure([](int /*row*/) {});
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(atlas::kColumns * atlas::kRows));
    // Columns and rows of cells whose centres are worked out by hand: the
    // starting view's neighbourhood, the orbit's circle at its first step
    // and half way to the next axis, one degree off the pole and off the
    // equator, and below it.
    struct Cell {
        int column;
        int row;
        double azimuth;
        double elevation;
    };
    const Cell probes[] = {
        {22, 27, 45, 35}, {0, 22, 1, 45},    {22, 22, 45, 45},    {0, 0, 1, 89},
        {45, 44, 91, 1},  {90, 45, 181, -1}, {179, 89, 359, -89}, {60, 60, 121, -31},
    };
    const std::size_t program = placeOf("program");
    const std::size_t nearestAxis = placeOf("nearest-axis");
    const std::size_t nearestWithin = placeOf("nearest-within-tolerance");
    for (const Cell& p : probes) {
        SCOPED_TRACE("azimuth " + std::to_string(p.azimuth) + ", elevation " +
                     std::to_string(p.elevation));
        const atlas::Direction centre = atlas::cellCentre(p.column, p.row);
        EXPECT_DOUBLE_EQ(centre.azimuth, p.azimuth);
        EXPECT_DOUBLE_EQ(centre.elevation, p.elevation);
        const atlas::Figures& f =
            cells[static_cast<std::size_t>(p.row) * atlas::kColumns + p.column];
        const ModelShares want = modelShares(viewFrom(p.azimuth, p.elevation));
        EXPECT_NEAR(f.unknown[program], want.unknown, kShareClose);
        EXPECT_NEAR(f.unknown[nearestWithin], want.unknown, kShareClose);
        EXPECT_EQ(f.unknown[nearestAxis], 0.0);
        EXPECT_NEAR(f.ordered, want.ordered, kShareClose);
    }
    // The camera is the program's starting one again.
    EXPECT_EQ(camera.eyeX, 20.0);
    EXPECT_EQ(camera.eyeY, 20.0);
    EXPECT_EQ(camera.eyeZ, 20.0);
}

// Where no two wedges overlap the six gaps leave 360 - 6 x 57.3 degrees
// UNKNOWN, as in the starting view; seen from the orbit's distance instead
// of the start's, the axes still lie 120 degrees apart on screen, by the
// view's symmetry.
TEST_F(Atlas, TheStartingViewsDirectionLeavesSixGapsUnknown)
{
    const double width = 2.0 * M_PI - 3.0 * 2.0 * model::kTolerance -
                         3.0 * 2.0 * (model::kTolerance + (M_PI - model::kReportPi));
    initCamera();
    const atlas::Direction start = atlas::directionOf(camera);
    EXPECT_DOUBLE_EQ(start.azimuth, 45.0);
    EXPECT_NEAR(start.elevation, std::atan(1.0 / std::sqrt(2.0)) * 180.0 / M_PI, 1e-12);
    EXPECT_NEAR(atlas::orbitDistance(), model::kOrbitRadius * std::sqrt(2.0), 1e-12);
    camera = atlas::eyeAt(camera, start, atlas::orbitDistance());
    ScreenAxes axes{};
    ASSERT_TRUE(projectAxes(axes));
    const atlas::Figures f = atlas::figuresOf(axes, rules::eyeOf(camera));
    EXPECT_NEAR(f.unknown[placeOf("program")], width / (2.0 * M_PI), 1e-8);
    EXPECT_EQ(f.ordered, 0.0);
}

}  // namespace
