#ifndef AXISDRAG_WEB_MAP_JSON_H
#define AXISDRAG_WEB_MAP_JSON_H

#include <string>
#include <vector>

#include "common/decision_map/decision_map.h"
#include "common/decision_map/map_painter.h"
#include "common/rules/choice.h"
#include "marks.h"

namespace webpage {

// The map and the marks of its view as JSON, for the page's tests: actions,
// wedges and overlaps with their directions in radians and actions by name,
// the axes as projected, the marks. Doubles with 17 significant digits, so
// they read back exactly.
// With a rule compared, also "compared" (its canonical spelling; null without one),
// "comparedActions" (its map's actions), "differences" (the runs where it
// differs, with the program's action and its) and each mark's "other", its
// answer, given in answers in the order of marks.
struct ComparedJson {
    const rules::Choice* rule;
    const decisionMap::Comparison* comparison;
    std::vector<MoveCommand> answers;
};
std::string mapJson(const decisionMap::Map& map, const std::vector<Mark>& marks,
                    const ComparedJson& compared = {nullptr, nullptr, {}});

}  // namespace webpage

#endif
