// Where two rules' decision maps differ, against runs worked out from the
// tests' own model of the view (model.h): the directions of the axes on
// screen, the program's tolerance and its pi, and the bisectors where the
// nearest direction changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "common/decision_map/decision_map.h"
#include "common/decision_map/map_comparison.h"
#include "common/rules/choice.h"
#include "model/facts.h"
#include "model/orbit.h"
#include "model/projection.h"
#include "support/model_axes.h"

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

// How far the map's borders may lie from the model's: single-precision
// projection against double.
constexpr double kClose = 2e-6;

// The reach of an along and of an against wedge: the against test compares
// 3.14159 - angle with the tolerance, which reaches pi - 3.14159 further.
constexpr double kAlongReach = model::kTolerance;
constexpr double kAgainstReach = model::kTolerance + (M_PI - model::kReportPi);

// One of the six directions on screen, as the model projects it.
struct Direction {
    double at;  // radians
    MoveCommand command;
    double reach;
};

std::vector<Direction> directionsOf(const model::View& view)
{
    const model::AxisVectors v = model::axisVectors(view);
    const MoveCommand along[3] = {kMoveXUp, kMoveYUp, kMoveZUp};
    const MoveCommand against[3] = {kMoveXDown, kMoveYDown, kMoveZDown};
    std::vector<Direction> six;
    for (int i = 0; i < 3; ++i) {
        const double at = std::atan2(v.of[i].y, v.of[i].x);
        six.push_back({decisionMap::normalizedAngle(at), along[i], kAlongReach});
        six.push_back({decisionMap::normalizedAngle(at + M_PI), against[i], kAgainstReach});
    }
    std::sort(six.begin(), six.end(),
              [](const Direction& a, const Direction& b) { return a.at < b.at; });
    return six;
}

// The shortest way round the circle between two directions.
double apart(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), kTwoPi);
    return std::min(d, kTwoPi - d);
}

struct ViewCase {
    const char* label;
    int orbitSteps;
    const char* rule;
    std::vector<decisionMap::Disagreement> expected;
};

void PrintTo(const ViewCase& c, std::ostream* out)
{
    *out << c.label;
}

// In a view whose wedges do not overlap, the program answers UNKNOWN in the
// gap between each two neighbouring directions, and nearest-axis the nearer
// of the two, changing at their bisector.
std::vector<decisionMap::Disagreement> gapsSplitAtBisectors(const model::View& view)
{
    const std::vector<Direction> six = directionsOf(view);
    std::vector<decisionMap::Disagreement> runs;
    for (std::size_t i = 0; i < six.size(); ++i) {
        const Direction& a = six[i];
        const Direction& b = six[(i + 1) % six.size()];
        const double bEnd = b.at + (i + 1 == six.size() ? kTwoPi : 0.0);
        const double middle = 0.5 * (a.at + bEnd);
        runs.push_back({a.at + a.reach, middle, kMoveNone, a.command});
        runs.push_back({middle, bEnd - b.reach, kMoveNone, b.command});
    }
    return runs;
}

// After the orbit's first step X on screen points nearly opposite Y, just
// clockwise of Y against: the program gives X's wedges all they hold, the
// nearest rule gives Y what lies nearer Y, up to the bisector.
std::vector<decisionMap::Disagreement> firstStepOverlaps(const model::View& view)
{
    const model::AxisVectors v = model::axisVectors(view);
    const double x = decisionMap::normalizedAngle(std::atan2(v.of[0].y, v.of[0].x));
    const double y = decisionMap::normalizedAngle(std::atan2(v.of[1].y, v.of[1].x));
    const double xAgainst = x - M_PI;
    const double yAgainst = y + M_PI;
    return {{xAgainst - kAgainstReach, 0.5 * (y + xAgainst), kMoveXDown, kMoveYUp},
            {x - kAlongReach, 0.5 * (yAgainst + x), kMoveXUp, kMoveYDown}};
}

std::vector<ViewCase> cases()
{
    return {
        {"StartNearestAxis", 0, "nearest-axis", gapsSplitAtBisectors(model::orbitView(0))},
        {"StartWithinTolerance", 0, "nearest-within-tolerance", {}},
        {"StartProgramItself", 0, "program", {}},
        {"FirstStepWithinTolerance", 1, "nearest-within-tolerance",
         firstStepOverlaps(model::orbitView(1))},
    };
}

class Disagreements : public ::testing::TestWithParam<ViewCase> {};

TEST_P(Disagreements, AreTheRunsWorkedOutFromTheModel)
{
    const ViewCase& c = GetParam();
    const ScreenAxes axes = screenAxesOf(model::orbitView(c.orbitSteps));
    const rules::Eye eye{model::orbitView(c.orbitSteps).eye.x, model::orbitView(c.orbitSteps).eye.y,
                         model::orbitView(c.orbitSteps).eye.z};
    const decisionMap::Map program =
        decisionMap::mapOfAxes(axes, rules::bound(rules::programChoice(), eye));
    const decisionMap::Map other =
        decisionMap::mapOfAxes(axes, rules::bound(rules::parseChoice(c.rule), eye));
    const std::vector<decisionMap::Disagreement> runs = decisionMap::disagreements(program, other);

    ASSERT_EQ(runs.size(), c.expected.size());
    for (const decisionMap::Disagreement& want : c.expected) {
        const auto found = std::find_if(runs.begin(), runs.end(), [&](const auto& run) {
            return apart(run.start, want.start) < kClose && apart(run.end, want.end) < kClose;
        });
        ASSERT_NE(found, runs.end()) << "a run from " << want.start << " to " << want.end;
        EXPECT_EQ(found->mine, want.mine);
        EXPECT_EQ(found->theirs, want.theirs);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, Disagreements, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                             return std::string(info.param.label);
                         });

// Maps given by hand, against one that gives Y_up everywhere: a run that
// goes on over a border of no change, or over the turn back to where the
// list began, is one run.
TEST(DisagreementRuns, AreJoinedOverBordersWhereNothingChanges)
{
    decisionMap::Map everywhereY{};
    everywhereY.actions = {{0.0, kTwoPi, kMoveYUp}};
    decisionMap::Map repeated{};
    repeated.actions = {
        {1.0, 2.0, kMoveXUp}, {2.0, 4.0, kMoveNone}, {4.0, 1.0 + kTwoPi, kMoveNone}};
    decisionMap::Map crossing{};
    crossing.actions = {
        {1.0, 2.0, kMoveNone}, {2.0, 4.0, kMoveXUp}, {4.0, 1.0 + kTwoPi, kMoveNone}};
    struct Case {
        const decisionMap::Map* mine;
        std::vector<decisionMap::Disagreement> expected;
    };
    const Case handMade[] = {
        {&repeated, {{1.0, 2.0, kMoveXUp, kMoveYUp}, {2.0, 1.0 + kTwoPi, kMoveNone, kMoveYUp}}},
        {&crossing, {{2.0, 4.0, kMoveXUp, kMoveYUp}, {4.0, 2.0 + kTwoPi, kMoveNone, kMoveYUp}}},
        {&everywhereY, {}},
    };
    for (const Case& c : handMade) {
        const std::vector<decisionMap::Disagreement> runs =
            decisionMap::disagreements(*c.mine, everywhereY);
        ASSERT_EQ(runs.size(), c.expected.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_DOUBLE_EQ(runs[i].start, c.expected[i].start) << i;
            EXPECT_DOUBLE_EQ(runs[i].end, c.expected[i].end) << i;
            EXPECT_EQ(runs[i].mine, c.expected[i].mine) << i;
            EXPECT_EQ(runs[i].theirs, c.expected[i].theirs) << i;
        }
    }
    EXPECT_DOUBLE_EQ(decisionMap::widthOf(crossing.actions, kMoveNone), kTwoPi - 2.0);
}

}  // namespace
