#ifndef AXISDRAG_MAP_TOOL_OPTIONS_H
#define AXISDRAG_MAP_TOOL_OPTIONS_H

// axisdrag-map's command line: what to write, for which view and rule.

#include <optional>
#include <string>

#include "common/atlas/atlas.h"
#include "common/rules/choice.h"
#include "common/stability/stability.h"
#include "src/camera/camera.h"

namespace mapTool {

struct Options {
    int orbitSteps = 0;
    // The eye of --eye, instead of the orbit's view.
    std::optional<atlas::Direction> eye;
    std::string png;
    std::string svg;
    std::string animation;
    std::string atlas;
    int frameEvery = 8;
    int size = 500;
    bool list = false;
    bool atlasList = false;
    // The rule whose map is drawn, and the one drawn beside the program's
    // (none when not given); --stability may take both.
    rules::Choice rule = rules::programChoice();
    bool ruleGiven = false;
    std::optional<rules::Choice> compared;
    bool stability = false;
    std::string stabilityPng;
    stability::Path path = stability::Path::orbit;
    bool quiet = false;
    bool help = false;
    bool version = false;
};

// The options of the command line; cli::UsageError when it makes no sense.
Options parseOptions(int argc, char** argv);

// What --help prints.
std::string helpText();

}  // namespace mapTool

#endif
