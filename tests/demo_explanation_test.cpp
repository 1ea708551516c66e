// The demonstration's explanation of an answer against blocks written out by
// hand: every kind of answer, the 0.5 radian bound, the order X, Y, Z, and the
// rounding of the degrees it quotes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/report/report.h"
#include "tools/demo/explanation.h"

namespace {

// A block whose classifier printed these angles (as the report writes them)
// and the given action; the unit vectors play no part in the explanation.
report::Block blockOf(const std::string& x, const std::string& y, const std::string& z,
                      const std::string& action)
{
    report::Block block = report::parseClassification(
        "\n\n"
        "X axis unit vector=(0.866025, -0.5) \n"
        "Y axis unit vector=(0, 1) \n"
        "Z axis unit vector=(-0.866025, -0.5) \n"
        " Degree between X axis and mouse motion=" +
        x + "\n Degree between Y axis and mouse motion=" + y +
        "\n Degree between Z axis and mouse motion=" + z + "\n");
    block.action = action;
    return block;
}

struct ExplanationCase {
    const char* name;
    report::Block block;
    const char* text;
    const char* caption;
};

void PrintTo(const ExplanationCase& c, std::ostream* out)
{
    *out << c.name;
}

class Explain : public ::testing::TestWithParam<ExplanationCase> {};

TEST_P(Explain, TellsTheAnswerFromTheBlockAlone)
{
    const ExplanationCase& c = GetParam();
    const demo::Explanation e = demo::explain(c.block);
    EXPECT_EQ(e.text, c.text);
    EXPECT_EQ(e.caption, c.caption);
}

report::Block unclassified()
{
    report::Block block;
    block.action = "UNKNOWN";
    return block;
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, Explain,
    ::testing::Values(
        ExplanationCase{"NoAngles", unclassified(),
                        "the report printed no angles: the program found no direction to compare",
                        "no angles printed"},
        // 6 right and 3 down in the starting view.
        ExplanationCase{"AlongX", blockOf("3.43495", "116.565", "123.435", "X_up"),
                        "the drag lies 3.4 degrees from the X axis", "3.4\u00b0 from X"},
        // Straight right in the starting view: X and -Z both 30 degrees off,
        // X named as the first of the nearest.
        ExplanationCase{"NoneWithin", blockOf("30", "90", "150", "UNKNOWN"),
                        "no axis lies within 0.5 radian (28.6 degrees) of the drag or of its "
                        "opposite; the nearest is the X axis, 30.0 degrees off",
                        "none within 28.6\u00b0; X 30.0\u00b0 off"},
        ExplanationCase{"NearestIsAnOpposite", blockOf("100", "95", "150.04", "UNKNOWN"),
                        "no axis lies within 0.5 radian (28.6 degrees) of the drag or of its "
                        "opposite; the nearest is the opposite of the Z axis, 30.0 degrees off",
                        "none within 28.6\u00b0; \u2212Z 30.0\u00b0 off"},
        ExplanationCase{"UnknownAlthoughWithin",
                        blockOf("3.43495", "116.565", "123.435", "UNKNOWN"),
                        "although the X axis lies 3.4 degrees off, within 0.5 radian",
                        "UNKNOWN although X is near"},
        // 18 steps into the orbit, 8 px straight up: the opposite of X comes
        // before Y in the order.
        ExplanationCase{"OrderDecides", blockOf("167.375", "0", "96.3902", "X_down"),
                        "the drag lies 12.6 degrees from the opposite of the X axis; the order "
                        "X, Y, Z decided, as the Y axis, 0.0 degrees off, lies within 0.5 radian "
                        "too",
                        "12.6\u00b0 from \u2212X; Y too: order decides"},
        ExplanationCase{"OrderDecidesAmongThree", blockOf("10", "20", "170", "X_up"),
                        "the drag lies 10.0 degrees from the X axis; the order X, Y, Z decided, "
                        "as the Y axis, 20.0 degrees off, and the opposite of the Z axis, 10.0 "
                        "degrees off, lie within 0.5 radian too",
                        "10.0\u00b0 from X; Y, \u2212Z too: order decides"},
        ExplanationCase{"NotTheFirstInTheOrder", blockOf("167.375", "0", "96.3902", "Y_up"),
                        "although the order X, Y, Z puts the opposite of the X axis first, 12.6 "
                        "degrees off",
                        "not what the order gives"},
        ExplanationCase{"NamedAxisFarOff", blockOf("3.43495", "116.565", "123.435", "Y_up"),
                        "which the printed angles do not give: no axis it names lies within 0.5 "
                        "radian",
                        "not what the angles give"},
        ExplanationCase{"ActionOfNoAxis", blockOf("3.43495", "116.565", "123.435", "W_up"),
                        "which the printed angles do not give: no axis it names lies within 0.5 "
                        "radian",
                        "not what the angles give"},
        // 0.5 radian is 28.6479 degrees with the report's pi of 3.14159.
        ExplanationCase{"JustWithinTheBound", blockOf("90", "151.353", "90", "Y_down"),
                        "the drag lies 28.6 degrees from the opposite of the Y axis",
                        "28.6\u00b0 from \u2212Y"},
        ExplanationCase{"JustBeyondTheBound", blockOf("90", "151.352", "90", "Y_down"),
                        "which the printed angles do not give: no axis it names lies within 0.5 "
                        "radian",
                        "not what the angles give"},
        // An opposite a little past 180 degrees rounds to 0.0, not -0.0.
        ExplanationCase{"NoNegativeZero", blockOf("90", "180.02", "90", "Y_down"),
                        "the drag lies 0.0 degrees from the opposite of the Y axis",
                        "0.0\u00b0 from \u2212Y"}),
    [](const ::testing::TestParamInfo<ExplanationCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
