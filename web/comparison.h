#ifndef AXISDRAG_WEB_COMPARISON_H
#define AXISDRAG_WEB_COMPARISON_H

// The rule the page's map sets beside the program's, chosen under the map:
// its map of the view on screen, where it differs from the program's, and
// its answer for each mark. Its answers are drawn and listed, never
// reported: the report stays the program's.

#include <optional>
#include "common/decision_map/decision_map.h"
#include "common/decision_map/map_painter.h"

#include "common/rules/choice.h"
#include "marks.h"

namespace webpage {

// The compared rule with its parameters; nullptr, the start, for none.
const rules::Choice* comparedRule();
void compareWith(const std::optional<rules::Choice>& choice);

// The compared rule's map of the view on screen and the runs where it
// differs from the program's, made anew when the view or the rule changes;
// only while a rule is compared.
const decisionMap::Comparison& comparisonOfView();

// What the compared rule answers the mark's step in the view on screen;
// kMoveNone while none is compared.
MoveCommand comparedAnswer(const Mark& mark);

}  // namespace webpage

#endif
