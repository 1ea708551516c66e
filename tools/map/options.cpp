#include "options.h"

#include <sstream>
#include <vector>

#include "tools/cli/cli.h"

namespace mapTool {

namespace {

const char* const kHelpBefore = R"(usage: axisdrag-map [options]

Draws which action axisdrag gives a drag in every direction, in one view:
the starting view, or the view after some steps of the camera's orbit. The
axes are projected by the program's own code, in a window of the program's
size on the X server named by DISPLAY, or on a private Xvfb when DISPLAY is
unset or empty, and every direction is decided by the program's rule or by
another rule given by name.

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

Which view, which rule and how big:
  --orbit-steps N     the view after N orbit steps of 0.5 degrees (720 make a
                      turn), for --png, --svg and --list; 0 to 1000000,
                      default 0 (the starting view)
  --rule NAME         the rule that decides every direction of the map, for
                      --png, --svg, --list and --animate; default program
  --compare NAME      the program's map with the rule NAME's regions as a
                      second ring inside it and a dark band where they differ,
                      for --png, --svg, --list and --animate
  --frame-every N     for --animate, a frame every N orbit steps; 1 to 720,
                      default 8 (90 frames)
  --size PIXELS       the width of the maps' pictures; 200 to 4000, default 500

Rules:
)";

const char* const kHelpAfter = R"(
Other:
  --quiet             no progress and no notes on standard error, only errors
  --help              this text, then exit
  --version           the version, then exit

Exit status: 0 when everything was written, 1 when something failed (the
reason on standard error, naming what failed), 2 for a usage error.

Examples:
  axisdrag-map --png start.png                     # the starting view
  axisdrag-map --orbit-steps 30 --svg turned.svg   # after 30 orbit steps
  axisdrag-map --animate orbit.gif                 # one whole orbit
  axisdrag-map --orbit-steps 30 --list             # the regions as a table
  axisdrag-map --compare nearest-axis --png vs.png # the program against another rule
  axisdrag-map --atlas atlas.png                   # every eye direction
)";

// Where the rules' descriptions wrap, and how far they are indented.
constexpr std::size_t kHelpWidth = 78;
constexpr std::size_t kDescriptionIndent = 22;

// The rule's name, then its description wrapped below it.
std::string ruleEntry(const rules::Rule& rule)
{
    std::string entry = "  " + std::string(rule.name) + "\n";
    std::istringstream words(rule.description);
    std::string line;
    for (std::string word; words >> word;) {
        if (!line.empty() && kDescriptionIndent + line.size() + 1 + word.size() > kHelpWidth) {
            entry += std::string(kDescriptionIndent, ' ') + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return entry + std::string(kDescriptionIndent, ' ') + line + "\n";
}

const rules::Rule* ruleNamed(const std::string& option, const std::string& name)
{
    const rules::Rule* rule = rules::find(name);
    if (rule == nullptr) {
        throw cli::UsageError(option + " names no rule " + name + "; the rules are " +
                              rules::names(", "));
    }
    return rule;
}

// Whether these were given, for the checks of what they apply to.
struct Given {
    bool orbitSteps = false;
    bool frameEvery = false;
    bool size = false;
    bool rule = false;
};

void checkCombinations(const Options& o, const Given& given)
{
    const bool still = !o.png.empty() || !o.svg.empty() || o.list;
    const bool maps = still || !o.animation.empty();
    if (!maps && o.atlas.empty() && !o.atlasList) {
        throw cli::UsageError(
            "nothing to write; give --png, --svg, --animate, --list, --atlas or --atlas-list");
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
    if ((given.rule || o.compared != nullptr) && !maps) {
        throw cli::UsageError(
            "--rule and --compare choose the map of --png, --svg, --list and --animate; the "
            "atlas shows every rule");
    }
    if (given.rule && o.compared != nullptr) {
        throw cli::UsageError(
            "--compare always sets the program's rule beside another; give --rule or --compare");
    }
    if (o.list && o.atlasList) {
        throw cli::UsageError("--list and --atlas-list would share standard output; give one");
    }
}

}  // namespace

std::string helpText()
{
    std::string text = kHelpBefore;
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
        {"--rule", "a rule's name",
         [&](const std::string& v) {
             o.rule = ruleNamed("--rule", v);
             given.rule = true;
         }},
        {"--compare", "a rule's name",
         [&o](const std::string& v) { o.compared = ruleNamed("--compare", v); }},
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
    checkCombinations(o, given);
    return o;
}

}  // namespace mapTool
