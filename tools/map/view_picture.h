#ifndef AXISDRAG_MAP_TOOL_VIEW_PICTURE_H
#define AXISDRAG_MAP_TOOL_VIEW_PICTURE_H

// The picture of the view under the current camera, with its titles.

#include <optional>

#include "common/atlas/atlas.h"
#include "common/decision_map/map_painter.h"
#include "common/rules/choice.h"

namespace mapTool {

// Which map: the directions decided by rule, or, when compared is given,
// the program's map with compared's beside it.
struct MapChoice {
    rules::Choice rule;
    std::optional<rules::Choice> compared;
};

// Which view the current camera shows: orbitSteps orbit steps from the
// start, or the view from eye when it is given.
struct ViewId {
    int orbitSteps;
    std::optional<atlas::Direction> eye;
};

// The picture of the view the current camera gives.
decisionMap::Picture pictureOfCurrentView(const ViewId& view, const MapChoice& choice);

}  // namespace mapTool

#endif
