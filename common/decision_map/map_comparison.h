#ifndef AXISDRAG_MAP_MAP_COMPARISON_H
#define AXISDRAG_MAP_MAP_COMPARISON_H

// Two decision maps of one view set side by side: where their actions
// differ, and how much of the circle an action or the overlaps take.
// Arithmetic on the maps' arcs alone.

#include <vector>

#include "decision_map.h"

namespace decisionMap {

// A run of directions where one map gives mine and the other theirs, with
// mine != theirs; from start to end counter-clockwise, radians, as Arc.
struct Disagreement {
    double start;
    double end;
    MoveCommand mine;
    MoveCommand theirs;
};

// Every run where the two maps' actions differ, in order round the circle;
// none when they agree everywhere.
std::vector<Disagreement> disagreements(const Map& mine, const Map& theirs);

// How much of the circle, radians, the arcs with that action cover.
double widthOf(const std::vector<Arc>& arcs, MoveCommand command);

// How much of the circle, radians, the overlaps cover.
double widthOf(const std::vector<Overlap>& overlaps);

}  // namespace decisionMap

#endif
