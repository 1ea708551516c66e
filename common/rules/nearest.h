#ifndef AXISDRAG_RULES_NEAREST_H
#define AXISDRAG_RULES_NEAREST_H

// The arithmetic the nearest rules share: which of the six directions on
// screen, each axis and its opposite, lies nearest in angle to a drag.

#include "include/move_command.h"
#include "src/interaction/classify.h"

namespace rules {

struct Nearest {
    bool found;           // false for a step or an axis shorter than the program's 0.001 pixel
    MoveCommand command;  // the action along or against the nearest direction
    bool against;         // whether that direction is the axis's opposite
    double offset;        // its angle from the drag, radians, 0..pi / 2
    double angle;         // the angle between the drag and the axis itself, radians, 0..pi
};

// The nearest of X along, X against, Y along, Y against, Z along, Z against,
// by the angle between the drag and the direction (along: the angle to the
// axis; against: pi minus it, with pi exact). Of directions exactly as near,
// the first in that order wins.
Nearest nearestDirection(const ScreenAxes& axes, double motionX, double motionY);

}  // namespace rules

#endif
