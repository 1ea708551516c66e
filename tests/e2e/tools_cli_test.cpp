// The tools' command lines as a user meets them: what each option does to
// the exit status (0 done, 1 failed, 2 usage error) and what the one line on
// standard error must name; --help, --version and --list on standard output;
// and the pictures in docs/ against the commands docs/tools.md gives for them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "model/facts.h"
#include "model/orbit.h"
#include "model/projection.h"
#include "model/stability.h"
#include "tool_run.h"

namespace {

// A display number no server listens on.
const std::string kAbsentDisplay = ":987";

using e2e::kToolWait;
using e2e::linesOf;
using e2e::Outcome;
using e2e::runTool;

// The same for the atlas, whose 16,200 views each make round trips to the
// X server: a few seconds alone, minutes on a loaded machine.
const driver::Duration kAtlasWait{270000};

enum class Display { Private, Absent };

struct CommandCase {
    const char* label;
    std::string tool;
    std::vector<std::string> args;
    Display display;
    int status;
    // What standard error must contain: one line on a failure or a usage
    // error, each of these in it; on success standard error may be empty.
    std::vector<std::string> errNames;
    // What standard output must contain (empty: nothing at all).
    std::vector<std::string> outNames = {};
};

const std::string kMap = AXISDRAG_MAP;
const std::string kDemo = AXISDRAG_DEMO;

class ToolCommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ToolCommandLine, ExitsWithItsStatusAndNamesTheReason)
{
    const CommandCase& c = GetParam();
    SCOPED_TRACE(c.label);
    std::vector<std::string> argv = {c.tool};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const Outcome outcome =
        runTool(argv, c.display == Display::Absent ? kAbsentDisplay : std::string());

    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    if (c.status != 0) {
        EXPECT_EQ(linesOf(outcome.err).size(), 1U) << "the reason in one line:\n" << outcome.err;
    }
    for (const std::string& name : c.errNames) {
        EXPECT_NE(outcome.err.find(name), std::string::npos)
            << "standard error names " << name << ":\n"
            << outcome.err;
    }
    if (c.outNames.empty()) {
        EXPECT_EQ(outcome.out, "") << "standard output stays empty";
    }
    for (const std::string& name : c.outNames) {
        EXPECT_NE(outcome.out.find(name), std::string::npos)
            << "standard output names " << name << ":\n"
            << outcome.out;
    }
}

const std::string kMissingDir = "/nonexistent-axisdrag-dir/";

INSTANTIATE_TEST_SUITE_P(
    Map, ToolCommandLine,
    ::testing::Values(
        CommandCase{"NoArguments", kMap, {}, Display::Private, 2, {"nothing to write", "--help"}},
        CommandCase{"Help",
                    kMap,
                    {"--help"},
                    Display::Private,
                    0,
                    {},
                    {"usage: axisdrag-map",
                     "--orbit-steps N",
                     "default 0",
                     "--frame-every N",
                     "default 8",
                     "--size PIXELS",
                     "default 500",
                     "--quiet",
                     "--version",
                     "Exit status",
                     "Examples:",
                     "--rule RULE",
                     "default program",
                     "--compare RULE",
                     "--atlas FILE",
                     "--atlas-list",
                     "\n  program\n",
                     "\n  nearest-axis\n",
                     "\n  nearest-within-tolerance\n",
                     "--eye AZ,EL",
                     "--stability",
                     "--stability-png FILE",
                     "--path PATH",
                     "    hide=",
                     "    tolerance=",
                     "0 to 45 deg, default 0",
                     "above 0 up to 90 deg, default 28.65"}},
        CommandCase{"Version", kMap, {"--version"}, Display::Private, 0, {}, {"axisdrag-map ("}},
        CommandCase{"UnknownOption", kMap, {"--colour"}, Display::Private, 2, {"--colour"}},
        CommandCase{"StrayArgument", kMap, {"--list", "map.png"}, Display::Private, 2, {"map.png"}},
        CommandCase{"PngWithoutName", kMap, {"--png"}, Display::Private, 2, {"--png", "file"}},
        CommandCase{
            "PngNamedJpg", kMap, {"--png", "x.jpg"}, Display::Private, 2, {"x.jpg", ".png"}},
        CommandCase{
            "SvgNamedPng", kMap, {"--svg", "x.png"}, Display::Private, 2, {"x.png", ".svg"}},
        CommandCase{"AnimationNamedPng",
                    kMap,
                    {"--animate", "out.png"},
                    Display::Private,
                    2,
                    {"out.png", ".gif"}},
        CommandCase{"SizeNotANumber",
                    kMap,
                    {"--size", "big", "--png", "a.png"},
                    Display::Private,
                    2,
                    {"--size", "200 to 4000", "big"}},
        CommandCase{"SizeTooSmall",
                    kMap,
                    {"--size=100", "--png", "a.png"},
                    Display::Private,
                    2,
                    {"--size", "200 to 4000"}},
        CommandCase{"NegativeOrbitSteps",
                    kMap,
                    {"--orbit-steps", "-1", "--list"},
                    Display::Private,
                    2,
                    {"--orbit-steps", "-1"}},
        CommandCase{
            "OptionTwice", kMap, {"--list", "--list"}, Display::Private, 2, {"--list", "twice"}},
        CommandCase{"FrameEveryWithoutAnimation",
                    kMap,
                    {"--frame-every", "4", "--list"},
                    Display::Private,
                    2,
                    {"--frame-every", "--animate"}},
        CommandCase{"OrbitStepsWithAnimationOnly",
                    kMap,
                    {"--orbit-steps", "30", "--animate", "a.gif"},
                    Display::Private,
                    2,
                    {"--orbit-steps", "--animate"}},
        CommandCase{"SizeWithListOnly",
                    kMap,
                    {"--size", "300", "--list"},
                    Display::Private,
                    2,
                    {"--size", "--list"}},
        CommandCase{"DisplayNotThere",
                    kMap,
                    {"--list"},
                    Display::Absent,
                    1,
                    {"'" + kAbsentDisplay + "'", "DISPLAY", "unset"}},
        CommandCase{"UnwritablePicture",
                    kMap,
                    {"--png", kMissingDir + "map.png"},
                    Display::Private,
                    1,
                    {kMissingDir + "map.png"}},
        CommandCase{"RuleNotThere",
                    kMap,
                    {"--rule", "nearest", "--list"},
                    Display::Private,
                    2,
                    {"--rule", "nearest", "the rules are program, ", "nearest-axis",
                     "nearest-within-tolerance"}},
        CommandCase{"CompareNotThere",
                    kMap,
                    {"--compare", "Program", "--list"},
                    Display::Private,
                    2,
                    {"--compare", "Program", "nearest-axis"}},
        CommandCase{"RuleAndCompare",
                    kMap,
                    {"--rule", "nearest-axis", "--compare", "nearest-axis", "--list"},
                    Display::Private,
                    2,
                    {"--rule", "--compare"}},
        CommandCase{"RuleWithAtlasOnly",
                    kMap,
                    {"--rule", "nearest-axis", "--atlas", "a.png"},
                    Display::Private,
                    2,
                    {"--rule", "atlas"}},
        CommandCase{
            "AtlasNamedSvg", kMap, {"--atlas", "a.svg"}, Display::Private, 2, {"a.svg", ".png"}},
        CommandCase{"BothTables",
                    kMap,
                    {"--list", "--atlas-list"},
                    Display::Private,
                    2,
                    {"--list", "--atlas-list"}},
        CommandCase{"SizeWithAtlasOnly",
                    kMap,
                    {"--size", "300", "--atlas", "a.png"},
                    Display::Private,
                    2,
                    {"--size", "atlas"}},
        CommandCase{"OrbitStepsWithAtlasOnly",
                    kMap,
                    {"--orbit-steps", "3", "--atlas-list"},
                    Display::Private,
                    2,
                    {"--orbit-steps", "atlas"}},
        CommandCase{"RuleOutOfRange",
                    kMap,
                    {"--rule", "program:tolerance=200deg", "--list"},
                    Display::Private,
                    2,
                    {"--rule", "program: tolerance=200deg is out of range",
                     "program takes hide (0 to 45 deg, default 0) and tolerance"}},
        CommandCase{"RuleParameterNotThere",
                    kMap,
                    {"--compare", "nearest-axis:tolerance=5", "--list"},
                    Display::Private,
                    2,
                    {"--compare", "no parameter tolerance", "nearest-axis takes hide"}},
        CommandCase{"EyeMalformed",
                    kMap,
                    {"--eye", "30", "--list"},
                    Display::Private,
                    2,
                    {"--eye", "AZIMUTH,ELEVATION", "30"}},
        CommandCase{"EyeAtThePole",
                    kMap,
                    {"--eye", "30,90", "--list"},
                    Display::Private,
                    2,
                    {"--eye", "below 90"}},
        CommandCase{"EyeAndOrbitSteps",
                    kMap,
                    {"--eye", "30,10", "--orbit-steps", "3", "--list"},
                    Display::Private,
                    2,
                    {"--eye", "--orbit-steps"}},
        CommandCase{"EyeWithAtlasOnly",
                    kMap,
                    {"--eye", "30,10", "--atlas-list"},
                    Display::Private,
                    2,
                    {"--eye", "--png"}},
        CommandCase{"PathNotThere",
                    kMap,
                    {"--stability", "--path", "spiral"},
                    Display::Private,
                    2,
                    {"--path", "orbit or equator", "spiral"}},
        CommandCase{"PathWithoutStability",
                    kMap,
                    {"--path", "equator", "--list"},
                    Display::Private,
                    2,
                    {"--path", "--stability"}},
        CommandCase{"StabilityAndList",
                    kMap,
                    {"--stability", "--list"},
                    Display::Private,
                    2,
                    {"--stability", "--list", "standard output"}},
        CommandCase{"StabilityPictureNamedSvg",
                    kMap,
                    {"--stability-png", "s.svg"},
                    Display::Private,
                    2,
                    {"s.svg", ".png"}},
        CommandCase{"UnwritableAtlas",
                    kMap,
                    {"--atlas", kMissingDir + "atlas.png"},
                    Display::Private,
                    1,
                    {kMissingDir + "atlas.png"}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.label; });

INSTANTIATE_TEST_SUITE_P(
    Demo, ToolCommandLine,
    ::testing::Values(
        CommandCase{"Help",
                    kDemo,
                    {"--help"},
                    Display::Private,
                    0,
                    {},
                    {"usage: axisdrag-demo", "--picture FILE", "default axisdrag-demo.png",
                     "--animation FILE", "default axisdrag-demo.gif", "--orbit-ms N",
                     "default 1500", "--quiet", "--version", "Exit status", "Examples:"}},
        CommandCase{"Version", kDemo, {"--version"}, Display::Private, 0, {}, {"axisdrag-demo ("}},
        CommandCase{"UnknownOption", kDemo, {"--fast"}, Display::Private, 2, {"--fast"}},
        CommandCase{"OrbitNotANumber",
                    kDemo,
                    {"--orbit-ms", "long"},
                    Display::Private,
                    2,
                    {"--orbit-ms", "long"}},
        CommandCase{"PictureNamedJpg",
                    kDemo,
                    {"--picture", "end.jpg"},
                    Display::Private,
                    2,
                    {"end.jpg", ".png"}},
        CommandCase{"AnimationNamedPng",
                    kDemo,
                    {"--animation", "session.png"},
                    Display::Private,
                    2,
                    {"session.png", ".gif"}},
        CommandCase{"TwoPrograms", kDemo, {"one", "two"}, Display::Private, 2, {"one", "two"}},
        CommandCase{"ProgramNotThere",
                    kDemo,
                    {kMissingDir + "axisdrag"},
                    Display::Private,
                    1,
                    {kMissingDir + "axisdrag"}},
        CommandCase{"DisplayNotThere",
                    kDemo,
                    {AXISDRAG_BINARY},
                    Display::Absent,
                    1,
                    {"'" + kAbsentDisplay + "'", "DISPLAY", "unset"}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.label; });

// One row of --list: degrees counter-clockwise from a drag straight right.
struct Region {
    double start;
    double end;
    double width;
    std::string action;
};

std::vector<Region> listRegions(int orbitSteps, const std::vector<std::string>& rule = {},
                                const std::string& header = "start_deg end_deg width_deg action")
{
    std::vector<std::string> argv = {kMap, "--orbit-steps", std::to_string(orbitSteps), "--list"};
    argv.insert(argv.end(), rule.begin(), rule.end());
    const Outcome outcome = runTool(argv, "");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> lines = linesOf(outcome.out);
    EXPECT_FALSE(lines.empty());
    if (lines.empty()) {
        return {};
    }
    EXPECT_EQ(lines.front(), header);
    std::vector<Region> regions;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::istringstream row(lines[i]);
        Region r{};
        row >> r.start >> r.end >> r.width >> r.action;
        if (header.find("program") != std::string::npos) {
            std::string other;
            row >> other;
            r.action += " " + other;
        }
        EXPECT_TRUE(row && row.peek() == std::char_traits<char>::eof()) << lines[i];
        regions.push_back(r);
    }
    return regions;
}

// The regions tile the circle once: each within [0, 360), each starting
// where the one before ended, one of them crossing 0 (its end below its
// start), widths adding up to the whole turn.
void expectOneTurn(const std::vector<Region>& regions)
{
    ASSERT_GE(regions.size(), 2U);
    double total = 0.0;
    int crossing = 0;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const Region& r = regions[i];
        EXPECT_GE(r.start, 0.0);
        EXPECT_LT(r.start, 360.0);
        EXPECT_GE(r.end, 0.0);
        EXPECT_LT(r.end, 360.0);
        const Region& next = regions[(i + 1) % regions.size()];
        EXPECT_NEAR(r.end, next.start, 1e-7) << "region " << i << " ends where the next starts";
        EXPECT_NE(r.action, next.action) << "neighbours differ, or they would be one region";
        const double width = r.end > r.start ? r.end - r.start : r.end + 360.0 - r.start;
        EXPECT_NEAR(r.width, width, 2e-7);
        crossing += r.end < r.start ? 1 : 0;
        total += r.width;
    }
    EXPECT_EQ(crossing, 1) << "the region that crosses 0 is listed once";
    EXPECT_NEAR(total, 360.0, 1e-5);
}

double degreesOf(double radians)
{
    return radians * 180.0 / M_PI;
}

TEST(MapList, StartingViewGivesYUpStraightUpWithinTheTolerance)
{
    const std::vector<Region> regions = listRegions(0);
    expectOneTurn(regions);
    // Y points straight up on screen: Y_up spans 90 degrees either side by
    // the tolerance, Y_down likewise round 270 degrees.
    const double half = degreesOf(model::kTolerance);
    const auto yUp = std::find_if(regions.begin(), regions.end(),
                                  [](const Region& r) { return r.action == "Y_up"; });
    ASSERT_NE(yUp, regions.end());
    EXPECT_NEAR(yUp->start, 90.0 - half, 1e-5);
    EXPECT_NEAR(yUp->end, 90.0 + half, 1e-5);
}

// A full turn of the orbit puts the X axis straight down on screen, opposite
// Y. X_up, tested first, keeps its exact tolerance; the Y_down test compares
// with pi written as 3.14159, which widens it by pi - 3.14159 radian on each
// side: two real slivers of Y_down, about 0.00015 degrees wide, flank X_up.
TEST(MapList, AFullTurnLeavesTheTwoSliversThatTheAgainstTestsPiGives)
{
    const std::vector<Region> regions = listRegions(720);
    expectOneTurn(regions);
    const double sliver = degreesOf(M_PI - model::kReportPi);
    std::vector<std::size_t> narrow;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (regions[i].width < 0.01) {
            narrow.push_back(i);
        }
    }
    ASSERT_EQ(narrow.size(), 2U);
    for (const std::size_t i : narrow) {
        EXPECT_EQ(regions[i].action, "Y_down");
        EXPECT_NEAR(regions[i].width, sliver, 2e-6);
    }
    EXPECT_EQ(narrow[1], narrow[0] + 2);
    EXPECT_EQ(regions[narrow[0] + 1].action, "X_up");
    EXPECT_NEAR(regions[narrow[0] + 1].width, 2.0 * degreesOf(model::kTolerance), 1e-5);
}

// nearest-axis leaves no direction UNKNOWN; in the starting view its six
// directions lie 60 degrees apart and each takes the 60 degrees round it.
TEST(MapList, NearestAxisGivesEachDirectionSixtyDegreesInTheStartingView)
{
    const std::vector<Region> regions = listRegions(0, {"--rule", "nearest-axis"});
    expectOneTurn(regions);
    ASSERT_EQ(regions.size(), 6U);
    for (const Region& r : regions) {
        EXPECT_NE(r.action, "UNKNOWN");
        EXPECT_NEAR(r.width, 60.0, 1e-4) << r.action;
    }
}

// After the orbit's first step nearest-within-tolerance differs from the
// program where Y and X against overlap, and where X and Y against do: from
// the edge of X's wedge to the bisector between the two directions. The
// model puts X against 0.707 degrees clockwise of Y straight up.
TEST(MapList, CompareListsWhereTheRulesDifferAfterTheFirstStep)
{
    const std::vector<Region> runs = listRegions(1, {"--compare", "nearest-within-tolerance"},
                                                 "start_deg end_deg width_deg program "
                                                 "nearest-within-tolerance");
    ASSERT_EQ(runs.size(), 2U);
    const model::AxisVectors axes = model::axisVectors(model::orbitView(1));
    const double x = degreesOf(std::atan2(axes.of[0].y, axes.of[0].x)) + 360.0;
    const double xAgainst = x - 180.0;
    const double reach = degreesOf(model::kTolerance + (M_PI - model::kReportPi));
    EXPECT_NEAR(runs[0].start, xAgainst - reach, 1e-5);
    EXPECT_NEAR(runs[0].end, 0.5 * (90.0 + xAgainst), 1e-5);
    EXPECT_EQ(runs[0].action, "X_down Y_up");
    EXPECT_NEAR(runs[1].start, x - degreesOf(model::kTolerance), 1e-5);
    EXPECT_NEAR(runs[1].end, 0.5 * (270.0 + x), 1e-5);
    EXPECT_EQ(runs[1].action, "X_up Y_down");
}

// The rules the tool offers, in its --help's order: the names listed under
// "Rules:", each alone on its line after two spaces.
std::vector<std::string> rulesInHelp()
{
    const Outcome outcome = runTool({kMap, "--help"}, "", kToolWait);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    std::vector<std::string> names;
    bool inRules = false;
    const std::regex name(R"(^  ([a-z][a-z0-9-]*)$)");
    for (const std::string& line : linesOf(outcome.out)) {
        std::smatch m;
        if (line == "Rules:") {
            inRules = true;
        } else if (inRules && std::regex_match(line, m, name)) {
            names.push_back(m[1]);
        } else if (inRules && !line.empty() && line[0] != ' ') {
            break;
        }
    }
    return names;
}

// The atlas's table: one row an eye, every 2 degrees, with each rule's share
// in per cent, the rules in --help's order; from the starting view's
// direction, as there, the six gaps of 60 - 2 x 0.5 rad degrees are UNKNOWN
// to the program and nothing to nearest-axis.
TEST(MapAtlasList, OneRowAnEyeWithEachRulesShare)
{
    const std::vector<std::string> rules = rulesInHelp();
    ASSERT_GE(rules.size(), 3U);
    ASSERT_EQ(rules.front(), "program");
    const Outcome outcome = runTool({kMap, "--atlas-list"}, "", kAtlasWait);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> lines = linesOf(outcome.out);
    ASSERT_EQ(lines.size(), 1U + 180U * 90U);
    std::string header = "azimuth_deg elevation_deg";
    for (const std::string& rule : rules) {
        header += " unknown_pct_" + rule;
    }
    EXPECT_EQ(lines.front(), header + " ordered_pct_program");
    const double gaps = 6.0 * (60.0 - 2.0 * degreesOf(model::kTolerance)) -
                        3.0 * 2.0 * degreesOf(M_PI - model::kReportPi);
    // Columns: azimuth, elevation, one a rule, then the program's order.
    const std::size_t columns = 2 + rules.size() + 1;
    const auto column = [&rules](const char* name) {
        return 2 + static_cast<std::size_t>(std::find(rules.begin(), rules.end(), name) -
                                            rules.begin());
    };
    ASSERT_LT(column("nearest-within-tolerance"), columns - 1);
    bool found = false;
    for (const std::string& line : lines) {
        std::istringstream row(line);
        std::vector<double> cells(columns);
        bool read = true;
        for (double& cell : cells) {
            read = read && static_cast<bool>(row >> cell);
        }
        if (read && cells[0] == 45.0 && cells[1] == 35.0) {
            found = true;
            const double program = cells[2];
            EXPECT_NEAR(program, 100.0 * gaps / 360.0, 1e-4);
            EXPECT_EQ(cells[column("nearest-axis")], 0.0) << "nearest-axis";
            EXPECT_NEAR(cells[column("nearest-within-tolerance")], program, 1e-4)
                << "nearest-within-tolerance";
            EXPECT_EQ(cells[columns - 1], 0.0) << "the program's order";
        }
    }
    EXPECT_TRUE(found) << "a row for azimuth 45, elevation 35";
}

// The rows of docs/tools.md's table of pictures in docs/: the picture and the
// command that makes it, as written there.
struct PictureRow {
    std::string picture;
    std::string command;
};

std::vector<PictureRow> pictureRows()
{
    std::ifstream doc(std::string(AXISDRAG_SOURCE_DIR) + "/docs/tools.md");
    std::vector<PictureRow> rows;
    bool inSection = false;
    const std::regex row(R"(^\| `(docs/[^`]+)` \| `([^`]+)` \|$)");
    for (std::string line; std::getline(doc, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Pictures in docs/";
            continue;
        }
        std::smatch match;
        if (inSection && std::regex_match(line, match, row)) {
            rows.push_back({match[1], match[2]});
        }
    }
    return rows;
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each decision map in docs/ is what its command in docs/tools.md writes, byte
// for byte; the demonstration's pictures change with every run's orbit.
TEST(DocsPictures, EachMapIsWhatItsCommandWrites)
{
    const std::string tool = "build/axisdrag-map";
    int checked = 0;
    for (const PictureRow& row : pictureRows()) {
        std::istringstream words(row.command);
        std::vector<std::string> argv(std::istream_iterator<std::string>{words},
                                      std::istream_iterator<std::string>{});
        if (argv.empty() || argv.front() != tool) {
            continue;
        }
        SCOPED_TRACE(row.command);
        const std::filesystem::path written =
            std::filesystem::temp_directory_path() /
            ("axisdrag-docs-" + std::to_string(::getpid()) + "-" +
             std::filesystem::path(row.picture).filename().string());
        argv.front() = kMap;
        const auto output = std::find(argv.begin(), argv.end(), row.picture);
        ASSERT_NE(output, argv.end()) << "the command writes " << row.picture;
        *output = written.string();
        const bool atlas = std::find(argv.begin(), argv.end(), "--atlas") != argv.end();
        const Outcome outcome = runTool(argv, "", atlas ? kAtlasWait : kToolWait);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        const std::string expected =
            fileBytes(std::string(AXISDRAG_SOURCE_DIR) + "/" + row.picture);
        EXPECT_FALSE(expected.empty()) << row.picture << " is in the tree";
        EXPECT_TRUE(fileBytes(written.string()) == expected)
            << row.picture << " is not what its command writes; run it again";
        std::filesystem::remove(written);
        ++checked;
    }
    EXPECT_EQ(checked, 6)
        << "docs/tools.md gives the command of the three maps, the atlas and the two stability "
           "pictures in docs/";
}

// A bad rule string stops the tool before it writes anything: no picture,
// no table.
TEST(MapRuleStrings, ABadOneWritesNothing)
{
    const std::string dir = ::testing::TempDir() + "axisdrag-bad-rule-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/map.png";
    for (const char* bad : {"program:hide=46", "threejs:hide=5,hide=6", "unity:hide-away",
                            "nearest-axis:hide=1e1", "program:"}) {
        SCOPED_TRACE(bad);
        const Outcome outcome = runTool({kMap, "--compare", bad, "--png", png, "--list"}, "");
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(linesOf(outcome.err).size(), 1U) << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(png));
    }
    std::filesystem::remove_all(dir);
}

// The tables name a rule by its canonical spelling, whichever way it was
// written.
TEST(MapRuleStrings, TablesNameTheCanonicalSpelling)
{
    const Outcome list =
        runTool({kMap, "--compare", "program:tolerance=0.3rad,hide=0", "--list"}, "");
    EXPECT_EQ(list.status, 0) << list.err;
    ASSERT_FALSE(linesOf(list.out).empty());
    EXPECT_EQ(linesOf(list.out).front(),
              "start_deg end_deg width_deg program program:tolerance=17.19deg");
    const Outcome table = runTool({kMap, "--stability", "--rule", "nearest-axis:hide=8.1",
                                   "--compare", "threejs:hide=0.5rad"},
                                  "");
    EXPECT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> lines = linesOf(table.out);
    ASSERT_EQ(lines.size(), 3U) << table.out;
    EXPECT_EQ(lines[1].substr(0, lines[1].find(' ')), "nearest-axis:hide=8.1deg");
    EXPECT_EQ(lines[2].substr(0, lines[2].find(' ')), "threejs:hide=28.65deg");
}

// The stability table against the tests' own count: the program's rule and
// a nearest rule that hides, along both paths. On the orbit no axis comes
// nearer the sight line than 45 degrees, so hiding changes nothing there;
// the equator passes a quarter degree from X and Z, where it does.
TEST(MapStability, CountsWhatTheModelCounts)
{
    struct PathCase {
        const char* path;
        std::vector<model::View> views;
    };
    const double hide = 8.1 * M_PI / 180.0;
    const model::PathRule program = [](const model::View& v, double x, double y) {
        return model::classify(v, x, y).command;
    };
    const model::PathRule nearestHiding = [hide](const model::View& v, double x, double y) {
        return model::nearestShown(v, hide, x, y);
    };
    const model::PathRule nearest = [](const model::View& v, double x, double y) {
        return model::nearestShown(v, 0.0, x, y);
    };
    // A row of the table read back: changes and sign as whole counts (they
    // are printed per direction to three decimals), unknown in per cent.
    struct Row {
        std::string rule;
        long changes;
        long sign;
        double unknown;  // per cent, as printed
        int worstDirection;
        int worstChanges;
    };
    const auto readRow = [](const std::string& line) {
        std::istringstream in(line);
        Row r{};
        double changes = 0.0;
        double sign = 0.0;
        double unknown = 0.0;
        in >> r.rule >> changes >> sign >> unknown >> r.worstDirection >> r.worstChanges;
        EXPECT_TRUE(static_cast<bool>(in)) << line;
        r.changes = std::lround(changes * 360.0);
        r.sign = std::lround(sign * 360.0);
        r.unknown = unknown;
        return r;
    };
    // The tool's counts rounded as it prints them, off the model's by no more
    // than the near ties allow.
    const auto expectNear = [](const Row& got, const char* rule, const model::Steadiness& want) {
        SCOPED_TRACE(rule);
        EXPECT_EQ(got.rule, rule);
        const long slack = 2 * want.nearTies + 1;
        EXPECT_LE(std::labs(got.changes - want.changes), slack) << want.changes;
        EXPECT_LE(std::labs(got.sign - want.sign), slack) << want.sign;
        // Printed to a hundredth of a per cent, 26 direction-views.
        const double cells = 100.0 / (720.0 * 360.0);
        const double wantUnknown = static_cast<double>(want.unknown) * cells;
        EXPECT_LE(std::fabs(got.unknown - wantUnknown), 0.005 + want.nearTies * cells + 1e-9)
            << wantUnknown;
        EXPECT_LE(std::abs(got.worstChanges - want.worstChanges), 2 * want.nearTies);
        if (want.nearTies == 0) {
            EXPECT_EQ(got.worstDirection, want.worstDirection);
        }
    };
    for (const PathCase& c :
         {PathCase{"orbit", model::orbitPath()}, PathCase{"equator", model::equatorPath()}}) {
        SCOPED_TRACE(c.path);
        const Outcome outcome = runTool({kMap, "--stability", "--path", c.path, "--rule", "program",
                                         "--compare", "nearest-axis:hide=8.1"},
                                        "");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        const std::vector<std::string> lines = linesOf(outcome.out);
        ASSERT_EQ(lines.size(), 3U) << outcome.out;
        EXPECT_EQ(lines[0], "rule changes sign unknown worst_direction worst_changes");
        const model::Steadiness plain = model::steadiness(c.views, nearest);
        const model::Steadiness hiding = model::steadiness(c.views, nearestHiding, hide);
        expectNear(readRow(lines[1]), "program", model::steadiness(c.views, program));
        expectNear(readRow(lines[2]), "nearest-axis:hide=8.1deg", hiding);
        if (std::string(c.path) == "orbit") {
            EXPECT_EQ(plain.changes, hiding.changes) << "hiding changes nothing on the orbit";
        } else {
            EXPECT_NE(plain.sign, hiding.sign) << "hiding changes the flips on the equator";
        }
    }
}

}  // namespace
