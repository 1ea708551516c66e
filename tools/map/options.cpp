#include "options.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "tools/cli/cli.h"

namespace mapTool {

namespace {

const char* const kHelpBefore = R"(usage: axisdrag-map [options]

Draws which action axisdrag gives a drag in every direction, in one view:
the starting view, the view after some steps of the camera's orbit, or the
view from any eye. The axes are projected by the program's own code, in a
window of the program's size on the X server named by DISPLAY, or on a
private Xvfb when DISPLAY is unset or empty, and every direction is decided
by the program's rule or by another rule given by name.

What to write (one or more):
  --png FILE          the map as a PNG picture; FILE ends in .png
  --svg FILE          the map as an SVG drawing; FILE ends in .svg
  --animate FILE      the map over one whole orbit as a GIF animation, always
                      from the starting view; FILE ends in .gif
  --list              the regions of directions as a table on standard output:
                      a header line, then one region a line with its start,
                      end and width in degrees, counter-clockwise from a drag
                      straight right and within [0, 360), and its action; the
                      region that crosses 0 is the one whose end is below its
                      start. With --compare, the regions where the two rules
                      differ, with the action of each
  --atlas FILE        the atlas: for eyes all round the origin, every 2 degrees
                      of azimuth and elevation at the orbit's distance, the
                      share of drag directions each rule answers UNKNOWN and
                      the share the program's order decides, as maps of the
                      sphere in one PNG picture; FILE ends in .png
  --atlas-list        the atlas's figures as a table on standard output: a
                      header line, then one eye a line with its azimuth and
                      elevation in degrees and each share in per cent
  --stability         how steady each rule's answers stay as the view turns,
                      as a table on standard output, for the 360 drag
                      directions at whole degrees along the camera path of
                      --path: a header line, then one rule a line (the rule
                      of --rule and the one of --compare, or every rule when
                      neither is given) with changes (the neighbouring views
                      between which a direction's action differs, per
                      direction per turn), sign (those between along and
                      against one axis), unknown (the per cent of the
                      direction-views answered UNKNOWN) and the direction
                      with the most changes, with its count
  --stability-png FILE  the same as a picture: for each rule a strip, views
                      across and directions up, each cell in its action's
                      colour, so that every change is an edge; FILE ends in
                      .png

Which view, which rule and how big:
  --orbit-steps N     the view after N orbit steps of 0.5 degrees (720 make a
                      turn), for --png, --svg and --list; 0 to 1000000,
                      default 0 (the starting view)
  --eye AZ,EL         the view from the eye at azimuth AZ and elevation EL in
                      degrees, as the atlas counts them (azimuth from +X
                      towards +Z, 0 to 360; elevation from the XZ plane
                      towards +Y, above -90 and below 90), at the orbit's
                      distance, looking at the origin with +Y up, for --png,
                      --svg and --list; instead of --orbit-steps
  --rule RULE         the rule that decides every direction of the map, for
                      --png, --svg, --list, --animate and --stability;
                      default program
  --compare RULE      the program's map with the rule RULE's regions as a
                      second ring inside it and a dark band where they differ,
                      for --png, --svg, --list and --animate; with
                      --stability, a second rule of the table
  --path PATH         the camera path of --stability: orbit (the default; one
                      turn of the program's orbit, the 720 views after orbit
                      steps 1 to 720) or equator (720 eyes on the XZ plane at
                      the orbit's distance, 0.25 + 0.5 k degrees from +X
                      towards +Z, each passing a quarter degree from the X and
                      the Z axis's line of sight)
  --frame-every N     for --animate, a frame every N orbit steps; 1 to 720,
                      default 8 (90 frames)
  --size PIXELS       the width of the maps' pictures; 200 to 4000, default 500

A RULE is a rule's name, or NAME:PARAM=VALUE[,PARAM=VALUE] to set its
parameters. Each VALUE is an angle in degrees, bare or ending in deg, or in
radians ending in rad (program:tolerance=20deg, nearest-axis:hide=8.1,
program:tolerance=0.3rad). Every output names a rule by its canonical
spelling: the parameters not at their default, in the order below, each in
degrees with at most two decimals.

Rules:
)";

// Its opening line break leaves a blank line after the last rule.
const char* const kHelpAfter = R"(
Other:
  --quiet             no progress and no notes on standard error, only errors
  --help              this text, then exit
  --version           the version, then exit

Exit status: 0 when everything was written, 1 when something failed (the
reason on standard error, naming what failed), 2 for a usage error, a bad
rule string among them (nothing is written then).

Examples:
  axisdrag-map --png start.png                     # the starting view
  axisdrag-map --orbit-steps 30 --svg turned.svg   # after 30 orbit steps
  axisdrag-map --eye 0.25,0 --png endon.png        # X nearly end-on
  axisdrag-map --animate orbit.gif                 # one whole orbit
  axisdrag-map --orbit-steps 30 --list             # the regions as a table
  axisdrag-map --compare nearest-axis --png vs.png # the program against another rule
  axisdrag-map --rule program:tolerance=20deg --list
  axisdrag-map --atlas atlas.png                   # every eye direction
  axisdrag-map --stability --path equator          # how steady every rule is
)";

// Where the rules' descriptions wrap, and how far they are indented.
constexpr std::size_t kHelpWidth = 78;
// Matches the column where the option descriptions in the help begin. It leaves 78 - 22 = 56
// characters for the words of a line.
constexpr std::size_t kDescriptionIndent = 22;

// text wrapped at kHelpWidth, each line indented by kDescriptionIndent, the
// first after first (which may be shorter than the indent).
std::string wrapped(const std::string& first, const std::string& text)
{
    std::string entry;
    std::string line;
    std::istringstream words(text);
    const auto flush = [&]() {
        const std::string lead = entry.empty() ? first : "";
        entry += lead + std::string(kDescriptionIndent - lead.size(), ' ') + line + "\n";
        line.clear();
    };
    for (std::string word; words >> word;) {
        if (!line.empty() && kDescriptionIndent + line.size() + 1 + word.size() > kHelpWidth) {
            flush();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    flush();
    return entry;
}

// The rule's name, its description, where its thresholds come from and its
// parameters, wrapped below it.
std::string ruleEntry(const rules::Rule& rule)
{
    std::string entry = "  " + std::string(rule.name) + "\n";
    entry += wrapped("", rule.description);
    entry += wrapped("", std::string("from: ") + rule.source);
    for (const rules::Param& p : rule.params) {
        entry += wrapped("    " + std::string(p.name) + "=",
                         rules::rangeText(p) + ": " + std::string(p.meaning));
    }
    return entry;
}

rules::Choice ruleNamed(const std::string& option, const std::string& text)
{
    try {
        return rules::parseChoice(text);
    } catch (const rules::RuleError& e) {
        throw cli::UsageError(option + " " + text + ": " + e.what());
    }
}

// The eye of --eye: "AZ,EL" in degrees.
atlas::Direction eyeNamed(const std::string& value)
{
    const std::string what =
        "--eye takes AZIMUTH,ELEVATION in degrees, azimuth 0 to 360, elevation above -90 and "
        "below 90, not " +
        value;
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos) {
        throw cli::UsageError(what);
    }
    const auto number = [&what](const std::string& text) {
        std::size_t used = 0;
        double v = 0.0;
        try {
            v = std::stod(text, &used);
        } catch (const std::exception&) {
            throw cli::UsageError(what);
        }
        if (used != text.size() || !std::isfinite(v) ||
            text.find_first_not_of("+-.0123456789") != std::string::npos) {
            throw cli::UsageError(what);
        }
        return v;
    };
    const atlas::Direction eye{number(value.substr(0, comma)), number(value.substr(comma + 1))};
    if (eye.azimuth < 0.0 || eye.azimuth > 360.0 || eye.elevation <= -90.0 ||
        eye.elevation >= 90.0) {
        throw cli::UsageError(what);
    }
    return eye;
}

// Whether these were given, for the checks of what they apply to.
struct Given {
    bool orbitSteps = false;
    bool path = false;
    bool frameEvery = false;
    bool size = false;
};

void checkCombinations(const Options& o, const Given& given)
{
    const bool still = !o.png.empty() || !o.svg.empty() || o.list;
    const bool maps = still || !o.animation.empty();
    const bool steady = o.stability || !o.stabilityPng.empty();
    if (!maps && o.atlas.empty() && !o.atlasList && !steady) {
        throw cli::UsageError(
            "nothing to write; give --png, --svg, --animate, --list, --atlas, --atlas-list, "
            "--stability or --stability-png");
    }
    if (o.eye && !still) {
        throw cli::UsageError("--eye chooses the view of --png, --svg and --list");
    }
    if (o.eye && given.orbitSteps) {
        throw cli::UsageError("--eye and --orbit-steps both choose the view; give one");
    }
    if (given.path && !steady) {
        throw cli::UsageError("--path chooses the camera path of --stability and --stability-png");
    }
    const int tables = (o.list ? 1 : 0) + (o.atlasList ? 1 : 0) + (o.stability ? 1 : 0);
    if (tables > 1) {
        throw cli::UsageError(
            "--list, --atlas-list and --stability would share standard output; give one");
    }
    if (given.orbitSteps && !still) {
        throw cli::UsageError(
            "--orbit-steps chooses the view of --png, --svg and --list; --animate always shows "
            "the whole orbit, and the atlas every view");
    }
    if (given.frameEvery && o.animation.empty()) {
        throw cli::UsageError("--frame-every applies to --animate only");
    }
    if (given.size && o.png.empty() && o.svg.empty() && o.animation.empty()) {
        throw cli::UsageError(
            "--size sets the width of the maps' pictures, and --list and the atlas take none");
    }
    if ((o.ruleGiven || o.compared) && !maps && !steady) {
        throw cli::UsageError(
            "--rule and --compare choose the map of --png, --svg, --list and --animate and the "
            "rules of --stability; the atlas shows every rule");
    }
    if (o.ruleGiven && o.compared && maps) {
        throw cli::UsageError(
            "--compare always sets the program's rule beside another on a map; give --rule or "
            "--compare");
    }
}

}  // namespace

std::string helpText()
{
    std::string text = kHelpBefore;
    // Entries appear in the registry's order, so a newly registered rule gets into the help
    // without a change here.
    for (const rules::Rule* rule : rules::all()) {
        text += ruleEntry(*rule);
    }
    return text + kHelpAfter;
}

Options parseOptions(int argc, char** argv)
{
    Options o;
    Given given;
    std::vector<cli::Option> table = {
        {"--png", "a file name", [&o](const std::string& v) { o.png = v; }},
        {"--svg", "a file name", [&o](const std::string& v) { o.svg = v; }},
        {"--animate", "a file name", [&o](const std::string& v) { o.animation = v; }},
        {"--atlas", "a file name", [&o](const std::string& v) { o.atlas = v; }},
        {"--list", "", [&o](const std::string& /*v*/) { o.list = true; }},
        {"--atlas-list", "", [&o](const std::string& /*v*/) { o.atlasList = true; }},
        {"--orbit-steps", "a number",
         [&](const std::string& v) {
             o.orbitSteps = cli::wholeNumber("--orbit-steps", v, 0, 1000000);
             given.orbitSteps = true;
         }},
        {"--eye", "AZIMUTH,ELEVATION", [&o](const std::string& v) { o.eye = eyeNamed(v); }},
        {"--rule", "a rule",
         [&o](const std::string& v) {
             o.rule = ruleNamed("--rule", v);
             o.ruleGiven = true;
         }},
        {"--compare", "a rule",
         [&o](const std::string& v) { o.compared = ruleNamed("--compare", v); }},
        {"--stability", "", [&o](const std::string& /*v*/) { o.stability = true; }},
        {"--stability-png", "a file name", [&o](const std::string& v) { o.stabilityPng = v; }},
        {"--path", "orbit or equator",
         [&](const std::string& v) {
             if (!stability::pathNamed(v, o.path)) {
                 throw cli::UsageError("--path takes orbit or equator, not " + v);
             }
             given.path = true;
         }},
        {"--frame-every", "a number",
         [&](const std::string& v) {
             o.frameEvery = cli::wholeNumber("--frame-every", v, 1, kOrbitStepsPerTurn);
             given.frameEvery = true;
         }},
        {"--size", "a number",
         [&](const std::string& v) {
             o.size = cli::wholeNumber("--size", v, 200, 4000);
             given.size = true;
         }},
    };
    const std::vector<cli::Option> common = cli::commonOptions(o.quiet, o.help, o.version);
    table.insert(table.end(), common.begin(), common.end());
    const std::vector<std::string> rest = cli::parse(argc, argv, table);
    if (o.help || o.version) {
        return o;
    }
    if (!rest.empty()) {
        throw cli::UsageError("unexpected argument " + rest.front());
    }
    if (!o.png.empty()) {
        cli::requireExtension("--png", o.png, ".png");
    }
    if (!o.svg.empty()) {
        cli::requireExtension("--svg", o.svg, ".svg");
    }
    if (!o.animation.empty()) {
        cli::requireExtension("--animate", o.animation, ".gif");
    }
    if (!o.atlas.empty()) {
        cli::requireExtension("--atlas", o.atlas, ".png");
    }
    if (!o.stabilityPng.empty()) {
        cli::requireExtension("--stability-png", o.stabilityPng, ".png");
    }
    checkCombinations(o, given);
    return o;
}

}  // namespace mapTool
