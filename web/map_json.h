#ifndef AXISDRAG_WEB_MAP_JSON_H
#define AXISDRAG_WEB_MAP_JSON_H

#include <string>
#include <vector>

#include "decision_map.h"
#include "marks.h"

namespace webpage {

// The map and the marks of its view as JSON, for the page's tests: actions,
// wedges and overlaps with their directions in radians and actions by name,
// the axes as projected, the marks. Doubles with 17 significant digits, so
// they read back exactly.
std::string mapJson(const decisionMap::Map& map, const std::vector<Mark>& marks);

}  // namespace webpage

#endif
