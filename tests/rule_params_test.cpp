// The rules' parameters and the peers' policies, each against cases worked
// out by hand, and rule strings read and spelt as people write them.
//
// The hiding cases put the eye on the XZ plane at the orbit's distance,
// azimuth a from +X towards +Z. The screen's right is then (sin a, 0,
// -cos a) and the eye sits at the height of the origin, so X and Z project
// onto the horizontal line through the origin: X points right when sin a >
// 0, Z right when cos a < 0; Y points straight up. A drag straight right
// thus lies exactly along (or against) X and Z alike, and the order X, Y,
// Z, along before against, settles the tie; leave X out and Z answers. X's
// angle to the line of sight is a itself (or 180 - a), pointing towards
// the eye while cos a > 0.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "common/rules/choice.h"
#include "model/decision.h"
#include "model/facts.h"
#include "model/orbit.h"
#include "model/projection.h"
#include "support/model_axes.h"

namespace {

constexpr double kDegree = M_PI / 180.0;

// The eye at azimuth and elevation (degrees), at the orbit's distance.
model::View eyeAt(double azimuth, double elevation)
{
    const double d = model::kOrbitRadius * std::sqrt(2.0);
    return {{d * std::cos(elevation * kDegree) * std::cos(azimuth * kDegree),
             d * std::sin(elevation * kDegree),
             d * std::cos(elevation * kDegree) * std::sin(azimuth * kDegree)}};
}

struct Case {
    const char* label;
    model::View view;
    double direction;  // the drag's, degrees counter-clockwise from straight right
    const char* rule;
    const char* action;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.label;
}

std::vector<Case> cases()
{
    const model::View start = model::startView();
    const model::View turned = model::orbitView(1);
    const model::View x8 = eyeAt(8, 0);      // X 8 degrees from the sight line, towards the eye
    const model::View x10 = eyeAt(10, 0);    // 10 degrees, towards
    const model::View x170 = eyeAt(170, 0);  // 10 degrees, pointing away
    const model::View x188 = eyeAt(188, 0);  // 8 degrees, away
    const model::View x195 = eyeAt(195, 0);  // 15 degrees, away
    const model::View endOn = eyeAt(0, 0);   // X end-on: no length on screen
    return {
        // The starting view: every axis 54.74 degrees from the sight line,
        // so even the largest hide leaves all three.
        {"StartHide45LeavesEveryAxis", start, 1, "nearest-axis:hide=45", "Z_down"},
        {"StartProgramHide45AsTheProgram", start, 2, "program:hide=45deg", "Z_down"},
        // X at -30, Y at 90, Z at 210 degrees: a drag at 115 lies 25 from Y
        // and 35 from X against; at 125, 35 from Y and 25 from X against.
        {"StartTolerance20RefusesY25Off", start, 115, "program:tolerance=20deg", "UNKNOWN"},
        {"StartDefaultTakesY25Off", start, 115, "program", "Y_up"},
        {"StartTolerance40TakesXFirst", start, 115, "program:tolerance=40", "X_down"},
        {"StartNearestWithin40TakesY", start, 115, "nearest-within-tolerance:tolerance=40deg",
         "Y_up"},
        {"StartTolerance20RefusesXAgainst25Off", start, 125, "program:tolerance=20", "UNKNOWN"},
        {"StartToleranceInRadians", start, 125, "program:tolerance=0.45rad", "X_down"},
        {"StartTolerance90TakesXAlways", start, 90, "program:tolerance=90", "X_down"},
        // After the first orbit step Y and X against lie 0.707 degrees
        // apart round 90: the nearest swaps between them there.
        {"TurnedNearerY", turned, 89, "threejs", "Y_up"},
        {"TurnedNearerXAgainst", turned, 91, "unity", "X_down"},
        {"TurnedTolerance1KeepsXFirst", turned, 89.9, "program:tolerance=1", "X_down"},
        {"TurnedTolerance05SwapsToY", turned, 89.9, "program:tolerance=0.5", "Y_up"},
        // X 8 degrees from the sight line, pointing towards the eye.
        {"X8NearestAxis", x8, 0, "nearest-axis", "X_up"},
        {"X8HideJustBelow", x8, 0, "nearest-axis:hide=7.9", "X_up"},
        {"X8HideJustAbove", x8, 0, "nearest-axis:hide=8.1", "Z_down"},
        {"X8ProgramHidden", x8, 0, "program:hide=8.1", "Z_down"},
        {"X8WithinToleranceHidden", x8, 0, "nearest-within-tolerance:hide=8.1", "Z_down"},
        {"X8Threejs", x8, 0, "threejs", "Z_down"},
        {"X8BlenderGizmo", x8, 0, "blender-gizmo", "Z_down"},
        {"X8Imguizmo", x8, 0, "imguizmo", "Z_down"},
        {"X8UnityTowardsKept", x8, 0, "unity", "X_up"},
        {"X8BlenderMotion", x8, 0, "blender-motion", "X_up"},
        {"X10ThreejsKept", x10, 0, "threejs", "X_up"},
        {"X10BlenderGizmoHidden", x10, 0, "blender-gizmo", "Z_down"},
        {"X10UnityKept", x10, 0, "unity", "X_up"},
        // X pointing away from the eye: X and Z both point right at 170,
        // X left and Z right at 188 and 195.
        {"X170ThreejsKept", x170, 0, "threejs", "X_up"},
        {"X170UnityAwayHidden", x170, 0, "unity", "Z_up"},
        {"X170UnityHideAwayLowered", x170, 0, "unity:hide-away=9", "X_up"},
        {"X188NearestAxis", x188, 0, "nearest-axis", "X_down"},
        {"X188Threejs", x188, 0, "threejs", "Z_up"},
        {"X195ThreejsKept", x195, 0, "threejs", "X_down"},
        {"X195BlenderGizmoKept", x195, 0, "blender-gizmo", "X_down"},
        {"X195UnityAwayHidden", x195, 0, "unity", "Z_up"},
        {"X195UnityHideRaisedForBoth", x195, 0, "unity:hide=16,hide-away=0", "Z_up"},
        // X end-on: too short to have a direction. Not hidden, it leaves
        // no direction at all; hidden or dropped, Z answers.
        {"EndOnProgram", endOn, 0, "program", "UNKNOWN"},
        {"EndOnNearestAxis", endOn, 0, "nearest-axis", "UNKNOWN"},
        {"EndOnNearestAxisHidden", endOn, 0, "nearest-axis:hide=0.5", "Z_down"},
        {"EndOnProgramHidden", endOn, 0, "program:hide=0.01rad", "Z_down"},
        {"EndOnThreejs", endOn, 0, "threejs", "Z_down"},
        {"EndOnUnity", endOn, 0, "unity", "Z_down"},
        {"EndOnBlenderMotionDropsIt", endOn, 0, "blender-motion", "Z_down"},
        {"EndOnBlenderMotionUp", endOn, 90, "blender-motion", "Y_up"},
    };
}

class HandWorked : public ::testing::TestWithParam<Case> {};

TEST_P(HandWorked, TheRuleGivesTheAction)
{
    const Case& c = GetParam();
    const rules::Choice choice = rules::parseChoice(c.rule);
    const rules::Eye eye{c.view.eye.x, c.view.eye.y, c.view.eye.z};
    const double a = c.direction * kDegree;
    EXPECT_EQ(model::actionName(rules::decide(choice, screenAxesOf(c.view), eye, 10.0 * std::cos(a),
                                              10.0 * std::sin(a))),
              c.action)
        << c.rule;
}

INSTANTIATE_TEST_SUITE_P(Params, HandWorked, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.label);
                         });

// With the eye level with the origin, X and Z lie on one line of the
// screen: a drag within 45 degrees of that line on X's side is exactly as
// near X as it is near Z's opposite, and the order gives it to X, whatever
// the rounding of the two angles. At azimuth 8 X points right and Z left; at 188 X points
// left and Z right.
TEST(NearestTies, TwoAxesOnOneScreenLineGoByTheOrder)
{
    const rules::Choice nearest = rules::parseChoice("nearest-axis");
    for (const double azimuth : {8.0, 188.0}) {
        const model::View view = eyeAt(azimuth, 0);
        const rules::Eye eye{view.eye.x, view.eye.y, view.eye.z};
        const ScreenAxes axes = screenAxesOf(view);
        const double right = azimuth < 90.0 ? 0.0 : 180.0;
        for (int offset = -44; offset <= 44; ++offset) {
            const double a = (right + offset) * kDegree;
            EXPECT_EQ(
                model::actionName(rules::decide(nearest, axes, eye, std::cos(a), std::sin(a))),
                "X_up")
                << "eye at azimuth " << azimuth << ", drag at " << right + offset << " degrees";
        }
    }
}

// Rule strings as people write them, and the canonical spelling each
// names: parameters in the rule's order, those at their default left out,
// degrees with at most two decimals.
TEST(RuleStrings, ReadAndSpeltCanonically)
{
    const std::pair<const char*, const char*> spelt[] = {
        {"program", "program"},
        {"program:tolerance=20deg", "program:tolerance=20deg"},
        {"program:tolerance=20", "program:tolerance=20deg"},
        {"program:tolerance=+20.000", "program:tolerance=20deg"},
        {"program:tolerance=0.5rad", "program"},
        {"program:tolerance=0.3rad", "program:tolerance=17.19deg"},
        {"program:tolerance=20deg,hide=5", "program:hide=5deg,tolerance=20deg"},
        {"program:hide=0,tolerance=90", "program:tolerance=90deg"},
        {"nearest-axis:hide=8.1deg", "nearest-axis:hide=8.1deg"},
        {"nearest-axis:hide=.5", "nearest-axis:hide=0.5deg"},
        {"nearest-axis:hide=-0", "nearest-axis"},
        {"nearest-axis:hide=45", "nearest-axis:hide=45deg"},
        {"threejs", "threejs"},
        {"threejs:hide=8.11", "threejs:hide=8.11deg"},
        {"threejs:hide=0", "threejs:hide=0deg"},
        {"unity:hide-away=30", "unity:hide-away=30deg"},
    };
    for (const auto& [text, canonical] : spelt) {
        const rules::Reading reading = rules::readChoice(text);
        ASSERT_TRUE(reading.read) << text << ": " << reading.refused;
        EXPECT_EQ(rules::spelling(reading.choice), canonical) << text;
        // The spelling reads back as itself.
        EXPECT_EQ(rules::spelling(rules::parseChoice(canonical)), canonical) << canonical;
    }
    // Degrees convert with pi itself, radians stay as written.
    EXPECT_DOUBLE_EQ(rules::parseChoice("program:tolerance=20").values[1], 20.0 * M_PI / 180.0);
    EXPECT_DOUBLE_EQ(rules::parseChoice("program:tolerance=0.3rad").values[1], 0.3);
    // The peers' published thresholds are their defaults.
    EXPECT_DOUBLE_EQ(rules::parseChoice("threejs").values[0], std::acos(0.99));
    EXPECT_DOUBLE_EQ(rules::parseChoice("blender-gizmo").values[0], std::acos(0.98));
    EXPECT_DOUBLE_EQ(rules::parseChoice("imguizmo").values[0], std::asin(0.2));
    EXPECT_NEAR(rules::parseChoice("unity").values[0] / kDegree, 7.4, 1e-12);
    EXPECT_NEAR(rules::parseChoice("unity").values[1] / kDegree, 19.6, 1e-12);
}

// Each bad rule string is refused with one line naming the rule, what is
// wrong and what the rule takes.
TEST(RuleStrings, BadOnesAreRefusedWithTheReason)
{
    struct Bad {
        const char* text;
        const char* what;
    };
    const Bad bad[] = {
        {"nearest", "no rule nearest"},
        {"", "no rule named"},
        {":hide=5", "no rule named"},
        {"Program", "no rule Program"},
        {"program:", "no parameter after ':'"},
        {"program:hide", "hide has no value"},
        {"program:hide=", "hide has no value"},
        {"program:=5", "a parameter without a name"},
        {"program:hide=5,", "a parameter without a name"},
        {"program:tolerence=20", "no parameter tolerence"},
        {"nearest-axis:tolerance=20", "no parameter tolerance"},
        {"program:hide=5,hide=6", "hide given twice"},
        {"program:hide=abc", "hide=abc is not an angle"},
        {"program:hide=5 deg", "hide=5 deg is not an angle"},
        {"program:hide=5grad", "hide=5grad is not an angle"},
        {"program:hide=1e1", "hide=1e1 is not an angle"},
        {"program:hide=0x10", "hide=0x10 is not an angle"},
        {"program:hide=nan", "hide=nan is not an angle"},
        {"program:hide=inf", "hide=inf is not an angle"},
        {"program:hide=1.2.3", "hide=1.2.3 is not an angle"},
        {"program:hide=deg", "hide=deg is not an angle"},
        {"program:hide=46", "hide=46 is out of range"},
        {"program:hide=-1", "hide=-1 is out of range"},
        {"program:hide=0.8rad", "hide=0.8rad is out of range"},
        {"program:tolerance=0", "tolerance=0 is out of range"},
        {"program:tolerance=90.01", "tolerance=90.01 is out of range"},
        {"unity:hide-away=50", "hide-away=50 is out of range"},
    };
    for (const Bad& b : bad) {
        const rules::Reading reading = rules::readChoice(b.text);
        EXPECT_FALSE(reading.read) << b.text;
        EXPECT_NE(reading.refused.find(b.what), std::string::npos)
            << b.text << " refused with: " << reading.refused;
        EXPECT_EQ(reading.refused.find('\n'), std::string::npos) << reading.refused;
        const std::string name = std::string(b.text).substr(0, std::string(b.text).find(':'));
        if (rules::find(name) != nullptr) {
            // Named, with what it takes.
            EXPECT_EQ(reading.refused.rfind(name + ": ", 0), 0U) << reading.refused;
            EXPECT_NE(reading.refused.find(name + " takes hide (0 to 45 deg, default "),
                      std::string::npos)
                << reading.refused;
        } else {
            EXPECT_NE(reading.refused.find("the rules are program, "), std::string::npos)
                << reading.refused;
        }
        EXPECT_THROW(rules::parseChoice(b.text), rules::RuleError) << b.text;
    }
    EXPECT_NE(rules::readChoice("program:x=1")
                  .refused.find(
                      "program takes hide (0 to 45 deg, default 0) and tolerance (above 0 up to 90 "
                      "deg, default 28.65)"),
              std::string::npos);
}

}  // namespace
