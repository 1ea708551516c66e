#include "web/map_layout_json.h"

#include <sstream>

#include "common/decision_map/map_painter.h"

namespace webpage {

std::string mapLayoutJson(int width)
{
    const decisionMap::Layout layout = decisionMap::layoutFor(width);
    std::ostringstream out;
    out << "{\"width\":" << layout.width << ",\"height\":" << layout.height
        << ",\"scale\":" << layout.scale << ",\"x\":" << layout.centreX
        << ",\"y\":" << layout.centreY << ",\"inner\":" << layout.ringInner
        << ",\"outer\":" << layout.ringOuter << '}';
    return out.str();
}

}  // namespace webpage
