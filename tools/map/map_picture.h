#ifndef AXISDRAG_MAP_MAP_PICTURE_H
#define AXISDRAG_MAP_MAP_PICTURE_H

// The decision map drawn with cairo, as an image and as PNG and SVG files.

#include <string>

#include "common/decision_map/map_painter.h"
#include "driver/driver.h"

namespace mapTool {

// The files throw driver::Error when they cannot be written.
driver::Image renderMap(const decisionMap::Picture& picture, int width);
void writeMapPng(const std::string& path, const decisionMap::Picture& picture, int width);
void writeMapSvg(const std::string& path, const decisionMap::Picture& picture, int width);

}  // namespace mapTool

#endif
