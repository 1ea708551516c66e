#ifndef AXISDRAG_MAP_TOOL_STABILITY_PICTURE_H
#define AXISDRAG_MAP_TOOL_STABILITY_PICTURE_H

// The stability table drawn with cairo: for each rule a strip, the path's
// views across from the first, the drag directions up from straight right,
// each cell in its action's colour as the maps paint it, so that every
// change of an answer is an edge.

#include <string>
#include <vector>

#include "common/rules/choice.h"
#include "common/stability/stability.h"

namespace mapTool {

struct Strip {
    rules::Choice choice;
    std::vector<MoveCommand> actions;  // [view * kDirections + direction]
    stability::Figures figures;
};

// Throws driver::Error when the file cannot be written.
void writeStabilityPng(const std::string& path, stability::Path along,
                       const std::vector<Strip>& strips);

}  // namespace mapTool

#endif
