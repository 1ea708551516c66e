#ifndef AXISDRAG_MAP_TOOL_CAIRO_TEXT_H
#define AXISDRAG_MAP_TOOL_CAIRO_TEXT_H

// What the tool's cairo pictures (the atlas, the stability strips) draw
// their colours and words with. Lengths are pixels, y downward.

#include <cairo.h>

#include <string>

#include "common/colour.h"

namespace mapTool {

void setColour(cairo_t* cr, common::Colour c);

// s in the tools' font at size, its baseline at y; align 0 puts its start
// at x, 0.5 its middle, 1 its end.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, bool bold,
          common::Colour c, double align = 0.0);

}  // namespace mapTool

#endif
