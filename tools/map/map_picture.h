#ifndef AXISDRAG_MAP_MAP_PICTURE_H
#define AXISDRAG_MAP_MAP_PICTURE_H

// The decision map drawn with cairo, as an image and as PNG and SVG files.

#include <string>

#include "driver/xdriver.h"
#include "map_painter.h"

namespace decisionMap {

// The files throw xdriver::Error when they cannot be written.
xdriver::Image renderMap(const Picture& picture, int width);
void writeMapPng(const std::string& path, const Picture& picture, int width);
void writeMapSvg(const std::string& path, const Picture& picture, int width);

}  // namespace decisionMap

#endif
