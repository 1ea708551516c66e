#ifndef AXISDRAG_MAP_TOOL_ATLAS_PICTURE_H
#define AXISDRAG_MAP_TOOL_ATLAS_PICTURE_H

// The atlas drawn with cairo: one map of the sphere of eye directions per
// figure (each rule's UNKNOWN share, then the program's ordered share),
// azimuth across and elevation up, one colour scale for all, with the
// starting view, the orbit's circle and the view after its first step
// marked.

#include <string>
#include <vector>

#include "common/atlas/atlas.h"
#include "include/camera_state.h"

namespace mapTool {

// The views marked on every panel.
struct AtlasMarks {
    atlas::Direction start;
    atlas::Direction firstStep;
    double orbitElevation;  // degrees
};

// Throws driver::Error when the file cannot be written.
void writeAtlasPng(const std::string& path, const std::vector<atlas::Figures>& cells,
                   const AtlasMarks& marks);

}  // namespace mapTool

#endif
