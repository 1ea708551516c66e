#ifndef AXISDRAG_MAP_TOOL_MAP_ANIMATION_H
#define AXISDRAG_MAP_TOOL_MAP_ANIMATION_H

#include "options.h"
#include "view_picture.h"

namespace mapTool {

// The map over one whole orbit from the starting view, a frame every
// options.frameEvery steps, as the GIF options.animation.
void animate(const Options& options, const MapChoice& choice);

}  // namespace mapTool

#endif
