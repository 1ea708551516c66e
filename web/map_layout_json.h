#ifndef AXISDRAG_WEB_MAP_LAYOUT_JSON_H
#define AXISDRAG_WEB_MAP_LAYOUT_JSON_H

#include <string>

namespace webpage {

// The map canvas as the painter lays it out for that width (layoutFor), as
// JSON: "width" and "height" of the canvas, "scale" (its width over the
// 500 of the painter's design), the ring's centre "x", "y" and its "inner"
// and "outer" radii; canvas pixels from the top-left corner, y downward.
// The page's script, its tests and the build (the map canvas's size in
// index.html) all take it from here.
std::string mapLayoutJson(int width);

}  // namespace webpage

#endif
