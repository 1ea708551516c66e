#ifndef AXISDRAG_MAP_TOOL_VIEW_PICTURE_H
#define AXISDRAG_MAP_TOOL_VIEW_PICTURE_H

// The picture of the view under the current camera, with its titles.

#include "common/map_painter.h"
#include "common/rules/rule.h"

namespace mapTool {

// Which map: the directions decided by rule, or, when compared is not
// nullptr, the program's map with compared's beside it.
struct MapChoice {
    const rules::Rule* rule;
    const rules::Rule* compared;
};

// The picture of the view orbitSteps orbit steps from the start, which the
// current camera gives.
decisionMap::Picture pictureOfCurrentView(int orbitSteps, const MapChoice& choice);

}  // namespace mapTool

#endif
