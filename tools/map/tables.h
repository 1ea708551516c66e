#ifndef AXISDRAG_MAP_TOOL_TABLES_H
#define AXISDRAG_MAP_TOOL_TABLES_H

// The tables axisdrag-map prints on standard output; each throws
// driver::Error when standard output cannot be written.

#include <vector>

#include "common/atlas/atlas.h"
#include "common/decision_map/decision_map.h"
#include "common/decision_map/map_comparison.h"
#include "common/rules/choice.h"
#include "common/stability/stability.h"

namespace mapTool {

// The map's regions: start, end and width in degrees, and the action.
void printRegions(const decisionMap::Map& map);

// The runs where the program's rule and compared differ: start, end and
// width in degrees, the program's action and compared's.
void printDisagreements(const std::vector<decisionMap::Disagreement>& runs,
                        const rules::Choice& compared);

// The atlas's cells: azimuth and elevation in degrees, each rule's UNKNOWN
// share and the program's ordered share, in per cent.
void printAtlas(const std::vector<atlas::Figures>& cells);

// One rule's figures along a camera path.
struct StabilityRow {
    rules::Choice choice;
    stability::Figures figures;
};

// The stability table: a header line, then one rule a line in its
// canonical spelling with its figures.
void printStability(const std::vector<StabilityRow>& rows);

}  // namespace mapTool

#endif
