// The rules a drag step can be decided by, each against cases worked out by
// hand: in the starting view and after the orbit's first step, with the axes
// projected by the tests' own model (model.h), and on axes laid out by hand
// for the ties and for an axis or a step too short to have a direction.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "common/rules/choice.h"
#include "model/model.h"
#include "support/model_axes.h"

namespace {

ScreenAxes axesInView(int orbitSteps)
{
    return screenAxesOf(model::axisVectors(model::orbitView(orbitSteps)));
}

// Axes given by hand: X, Y and Z as (x, y) in window pixels.
ScreenAxes axesByHand(model::Point x, model::Point y, model::Point z)
{
    return screenAxesOf({{x, y, z}});
}

// A drag step and what each rule must answer for it.
struct Case {
    const char* label;
    ScreenAxes axes;
    double motionX;
    double motionY;
    const char* program;
    const char* nearestAxis;
    const char* nearestWithinTolerance;
};

// A drag step of length 10 in the direction, degrees counter-clockwise from
// straight right.
Case inDirection(const char* label, const ScreenAxes& axes, double degrees, const char* program,
                 const char* nearestAxis, const char* nearestWithinTolerance)
{
    const double a = degrees * M_PI / 180.0;
    return {label,   axes,        10.0 * std::cos(a),    10.0 * std::sin(a),
            program, nearestAxis, nearestWithinTolerance};
}

// The starting view puts X at -30 degrees on screen, Y at 90 and Z at 210:
// the six directions 60 degrees apart, each wedge 28.648 degrees either side
// of its direction, so a gap of 2.704 degrees round 0, 60, ..., 300.
// After the orbit's first step X points at -89.293 degrees, nearly opposite
// Y at 90, and Z at 180.354: Y and X against lie 0.707 degrees apart, and the
// program's order gives X's wedges the directions of both.
std::vector<Case> cases()
{
    const ScreenAxes start = axesInView(0);
    const ScreenAxes turned = axesInView(1);
    // Y and Z mirror each other about the drag (1, 0), and so do X and Y
    // against it: their angles to it are equal to the last bit.
    const ScreenAxes tieXY = axesByHand({1.0, -0.3}, {1.0, 0.3}, {-0.2, -1.0});
    const ScreenAxes tieYZ = axesByHand({0.0, 1.0}, {1.0, 0.3}, {1.0, -0.3});
    const ScreenAxes tieAgainst = axesByHand({-1.0, 0.3}, {-1.0, -0.3}, {0.2, 1.0});
    const ScreenAxes shortZ = axesByHand({1.0, 0.0}, {0.0, 1.0}, {0.0009, 0.0});
    const ScreenAxes barelyZ = axesByHand({1.0, 0.0}, {0.0, 1.0}, {0.0, -0.0011});
    return {
        inDirection("StartStraightUp", start, 90, "Y_up", "Y_up", "Y_up"),
        inDirection("StartAlongXAgainst", start, 150, "X_down", "X_down", "X_down"),
        inDirection("StartInsideZAgainstEdge", start, 2, "Z_down", "Z_down", "Z_down"),
        inDirection("StartGapNearerZAgainst", start, 1, "UNKNOWN", "Z_down", "UNKNOWN"),
        inDirection("StartGapNearerX", start, 359, "UNKNOWN", "X_up", "UNKNOWN"),
        inDirection("StartGapNearerXAgainst", start, 179, "UNKNOWN", "X_down", "UNKNOWN"),
        inDirection("StartGapNearerZ", start, 181, "UNKNOWN", "Z_up", "UNKNOWN"),
        inDirection("TurnedStraightUp", turned, 90, "X_down", "Y_up", "Y_up"),
        inDirection("TurnedStraightDown", turned, 270, "X_up", "Y_down", "Y_down"),
        inDirection("TurnedNearerY", turned, 89, "X_down", "Y_up", "Y_up"),
        inDirection("TurnedNearerXAgainst", turned, 91, "X_down", "X_down", "X_down"),
        inDirection("TurnedFarFromAll", turned, 45, "UNKNOWN", "Z_down", "UNKNOWN"),
        inDirection("TurnedJustOutsideX", turned, 300, "UNKNOWN", "X_up", "UNKNOWN"),
        inDirection("TurnedAlongZAgainst", turned, 10, "Z_down", "Z_down", "Z_down"),
        {"TieXAndYAlong", tieXY, 1.0, 0.0, "X_up", "X_up", "X_up"},
        {"TieYAndZAlong", tieYZ, 1.0, 0.0, "Y_up", "Y_up", "Y_up"},
        {"TieXAndYAgainst", tieAgainst, 1.0, 0.0, "X_down", "X_down", "X_down"},
        {"ZTooShort", shortZ, 1.0, 0.0, "UNKNOWN", "UNKNOWN", "UNKNOWN"},
        {"ZJustLongEnough", barelyZ, 1.0, 0.1, "X_up", "X_up", "X_up"},
        {"StepTooShort", start, 0.0007, 0.0007, "UNKNOWN", "UNKNOWN", "UNKNOWN"},
        {"StepJustLongEnough", start, 0.0, 0.0011, "Y_up", "Y_up", "Y_up"},
    };
}

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.label;
}

class RuleCases : public ::testing::TestWithParam<Case> {};

TEST_P(RuleCases, EachRuleGivesTheHandWorkedAction)
{
    const Case& c = GetParam();
    const std::pair<const char*, const char*> expected[] = {
        {"program", c.program},
        {"nearest-axis", c.nearestAxis},
        {"nearest-within-tolerance", c.nearestWithinTolerance},
    };
    // Nothing is hidden at the defaults, so the eye only has to be one.
    const rules::Eye eye{20.0, 20.0, 20.0};
    for (const auto& [name, action] : expected) {
        const rules::Rule* rule = rules::find(name);
        ASSERT_NE(rule, nullptr) << name;
        EXPECT_EQ(model::actionName(
                      rules::decide(rules::defaultsOf(*rule), c.axes, eye, c.motionX, c.motionY)),
                  action)
            << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, RuleCases, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.label);
                         });

// The program's rule comes first; every rule has a name of its own, a
// description, where its thresholds come from, hide as its first parameter,
// and is found by it; an unknown name finds none. The joined names are the
// registry's, in its order, so a rule added anywhere after the program's
// needs no change here.
TEST(RuleRegistry, ListsTheProgramsRuleFirstAndFindsEachByName)
{
    const std::vector<const rules::Rule*>& all = rules::all();
    ASSERT_GE(all.size(), 3U);
    EXPECT_EQ(all.front(), &rules::program());
    EXPECT_STREQ(rules::program().name, "program");
    std::string joined;
    for (const rules::Rule* rule : all) {
        EXPECT_EQ(rules::find(rule->name), rule) << rule->name;
        EXPECT_GT(std::string(rule->description).size(), 10U) << rule->name;
        EXPECT_GT(std::string(rule->source).size(), 10U) << rule->name;
        ASSERT_FALSE(rule->params.empty()) << rule->name;
        EXPECT_STREQ(rule->params.front().name, "hide") << rule->name;
        EXPECT_LE(rule->params.size(), rules::kMaxParams) << rule->name;
        EXPECT_NE(rule->decide, nullptr) << rule->name;
        EXPECT_EQ(std::string(rule->name).find_first_of(" ,"), std::string::npos) << rule->name;
        joined += (joined.empty() ? "" : ", ") + std::string(rule->name);
    }
    EXPECT_EQ(rules::find("nearest"), nullptr);
    EXPECT_EQ(rules::names(", "), joined);
}

}  // namespace
