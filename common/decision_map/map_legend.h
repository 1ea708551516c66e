#ifndef AXISDRAG_MAP_MAP_LEGEND_H
#define AXISDRAG_MAP_MAP_LEGEND_H

// The decision map's legend under the ring: a swatch of each action with its
// name, then what the hatching, the wedges and the arrows mean, set out by
// the lengths of map_layout.h's namespace legend.

#include "decision_map.h"
#include "map_canvas.h"
#include "map_layout.h"

namespace decisionMap {

// Two columns, along and against each axis, then the rows of what else the
// map shows, each wrapped onto as many lines as it takes.
void paintLegend(Canvas& canvas, const Layout& layout, const Map& map);

}  // namespace decisionMap

#endif
