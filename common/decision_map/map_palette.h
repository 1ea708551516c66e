#ifndef AXISDRAG_MAP_MAP_PALETTE_H
#define AXISDRAG_MAP_MAP_PALETTE_H

// The decision map's colours: each action's, the colour its name stands out
// in, and the greys of the text and the lines.

#include "common/colour.h"
#include "decision_map.h"

namespace decisionMap {

// The title, the legend's names and the marks of no axis (the centre, the
// legend's arrow).
constexpr common::Colour kForeground{31, 31, 31};
// The subtitle, the degrees and the legend's explanations.
constexpr common::Colour kSecondaryText{107, 107, 107};
// The ring's edges.
constexpr common::Colour kRingOutline{140, 140, 140};

// The colour the ring and the legend give an action.
common::Colour actionColour(MoveCommand command);

// The colour of an action's short name on the ring and in the legend, on
// the action's colour: white on the dark full red and blue, black on the
// rest, each at least 4.5:1 against it by WCAG's contrast ratio.
common::Colour labelColour(MoveCommand command);

// The full colour of an axis of the map: its along action's.
common::Colour axisColour(const Map& map, int axis);

}  // namespace decisionMap

#endif
