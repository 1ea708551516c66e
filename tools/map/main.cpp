// axisdrag-map: draws which action the program, or another rule, gives a
// drag in every direction, in the starting view or after some orbit steps,
// as PNG or SVG, or as an animation over one whole orbit; --list prints the
// arcs. --atlas draws how the rules fare from every eye direction.
//
// The axes come from the program's own code, run in a window of the
// program's size: on the X server named by DISPLAY, or on a private Xvfb
// when DISPLAY is unset. Standard output carries only the tables (or --help
// and --version); errors, notes and progress go to standard error.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "atlas_picture.h"
#include "common/atlas/atlas.h"
#include "driver/driver.h"
#include "map_animation.h"
#include "map_picture.h"
#include "options.h"
#include "src/camera/camera.h"
#include "stability_picture.h"
#include "tables.h"
#include "tools/cli/cli.h"
#include "tools/toolkit/toolkit_session.h"
#include "view_picture.h"

namespace mapTool {

namespace {

// Begins the program's notes, progress and version text; openProgramWindow() also hands it to the
// toolkit.
const char* const kTool = "axisdrag-map";

void writeStill(const Options& options, const MapChoice& choice)
{
    if (options.eye) {
        camera = atlas::eyeAt(camera, *options.eye, atlas::orbitDistance());
    }
    for (int i = 0; i < options.orbitSteps; ++i) {
        stepOrbit(camera);
    }
    const decisionMap::Picture picture =
        pictureOfCurrentView({options.orbitSteps, options.eye}, choice);
    if (!options.png.empty()) {
        mapTool::writeMapPng(options.png, picture, options.size);
        if (cli::chatty(options.quiet)) {
            cli::say(kTool, "wrote " + options.png + ": " + picture.title);
        }
    }
    if (!options.svg.empty()) {
        mapTool::writeMapSvg(options.svg, picture, options.size);
        if (cli::chatty(options.quiet)) {
            cli::say(kTool, "wrote " + options.svg + ": " + picture.title);
        }
    }
    if (options.list && picture.comparison) {
        printDisagreements(picture.comparison->differences, *choice.compared);
    } else if (options.list) {
        printRegions(picture.map);
    }
    initCamera();
}

// The starting view, the view after the orbit's first step and the orbit's
// elevation, as the program's camera gives them.
AtlasMarks atlasMarks()
{
    initCamera();
    AtlasMarks marks{atlas::directionOf(camera), {}, 0.0};
    stepOrbit(camera);
    marks.firstStep = atlas::directionOf(camera);
    marks.orbitElevation = marks.firstStep.elevation;
    initCamera();
    return marks;
}

// The rules of --rule and --compare, or every rule at its defaults.
std::vector<rules::Choice> stabilityRules(const Options& options)
{
    std::vector<rules::Choice> choices;
    if (options.ruleGiven || options.compared) {
        choices.push_back(options.rule);
    }
    if (options.compared) {
        choices.push_back(*options.compared);
    }
    if (choices.empty()) {
        const std::vector<const rules::Rule*>& all = rules::all();
        std::transform(all.begin(), all.end(), std::back_inserter(choices),
                       [](const rules::Rule* rule) { return rules::defaultsOf(*rule); });
    }
    return choices;
}

void writeStability(const Options& options)
{
    initCamera();
    const std::vector<stability::View> views =
        stability::project(stability::camerasOf(options.path, camera));
    std::vector<Strip> strips;
    for (const rules::Choice& choice : stabilityRules(options)) {
        Strip strip{choice, stability::actionsAlong(views, choice), {}};
        strip.figures = stability::figuresOf(strip.actions, stability::kViews);
        strips.push_back(strip);
    }
    if (!options.stabilityPng.empty()) {
        writeStabilityPng(options.stabilityPng, options.path, strips);
        if (cli::chatty(options.quiet)) {
            cli::say(kTool, "wrote " + options.stabilityPng + ": " + std::to_string(strips.size()) +
                                " rules along the " + stability::pathName(options.path));
        }
    }
    if (options.stability) {
        std::vector<StabilityRow> rows(strips.size());
        std::transform(strips.begin(), strips.end(), rows.begin(), [](const Strip& strip) {
            return StabilityRow{strip.choice, strip.figures};
        });
        printStability(rows);
    }
}

void writeAtlas(const Options& options)
{
    // The atlas takes a while: a file it cannot write fails it first.
    if (!options.atlas.empty() && !std::ofstream(options.atlas, std::ios::binary)) {
        throw driver::Error("cannot write " + options.atlas);
    }
    cli::ProgressLine progress(kTool, cli::chatty(options.quiet));
    const std::vector<atlas::Figures> cells = atlas::measure([&progress](int row) {
        progress.show("atlas: row " + std::to_string(row + 1) + " of " +
                      std::to_string(atlas::kRows));
    });
    progress.clear();
    if (!options.atlas.empty()) {
        writeAtlasPng(options.atlas, cells, atlasMarks());
        if (cli::chatty(options.quiet)) {
            cli::say(kTool, "wrote " + options.atlas + ": " + std::to_string(cells.size()) +
                                " eye directions");
        }
    }
    if (options.atlasList) {
        printAtlas(cells);
    }
}

int run(const Options& options)
{
    std::unique_ptr<driver::PrivateDisplay> ownDisplay;
    if (cli::displayToUse().empty()) {
        ownDisplay = std::make_unique<driver::PrivateDisplay>();
        setenv("DISPLAY", ownDisplay->name().c_str(), 1);
    }
    toolkit::ToolkitSession toolkit(kTool);
    toolkit.openProgramWindow();

    const MapChoice choice{options.rule, options.compared};
    if (!options.png.empty() || !options.svg.empty() || options.list) {
        writeStill(options, choice);
    }
    if (!options.animation.empty()) {
        animate(options, choice);
    }
    if (!options.atlas.empty() || options.atlasList) {
        writeAtlas(options);
    }
    if (options.stability || !options.stabilityPng.empty()) {
        writeStability(options);
    }
    return cli::kExitDone;
}

}  // namespace

}  // namespace mapTool

int main(int argc, char** argv)
{
    return cli::run(mapTool::kTool, [argc, argv] {
        const mapTool::Options options = mapTool::parseOptions(argc, argv);
        if (options.help) {
            std::cout << mapTool::helpText();
            return cli::kExitDone;
        }
        if (options.version) {
            std::cout << mapTool::kTool << " (axisdrag) " << cli::kVersion << '\n';
            return cli::kExitDone;
        }
        return mapTool::run(options);
    });
}
