#ifndef AXISDRAG_WEB_MAP_VIEW_H
#define AXISDRAG_WEB_MAP_VIEW_H

#include <string>

#include "common/decision_map/decision_map.h"
#include "include/camera_state.h"

namespace webpage {

// The map of the view on screen, made anew only when the view changed.
const decisionMap::Map& mapOfView();

// The map's title for the camera's view: the starting view with its eye, or
// the orbit angle to four significant digits.
std::string titleOf(const CameraState& cam);

// Draws the map of the view on screen with its marks on the page's canvas
// element "map", when the view or the marks changed since it last did. What
// stays while the view turns is drawn once, offscreen, and copied. While
// the map before is still being drawn (in a worker), it waits: it is drawn
// when that one is done, as the view is then.
void drawMapOfView();

}  // namespace webpage

#endif
