#ifndef AXISDRAG_RULES_NEAREST_H
#define AXISDRAG_RULES_NEAREST_H

// The arithmetic the nearest rules share: which of the six directions on
// screen, each axis not left out and its opposite, lies nearest in angle to
// a drag.

#include "include/move_command.h"
#include "params.h"

namespace rules {

struct Nearest {
    bool found;           // false when no direction is seen
    MoveCommand command;  // the action along or against the nearest direction
    bool against;         // whether that direction is the axis's opposite
    double offset;        // its angle from the drag, radians, 0..pi / 2
    double angle;         // the angle between the drag and the axis itself, radians, 0..pi
};

// The nearest of X along, X against, Y along, Y against, Z along, Z against,
// among the axes seen, by the angle between the drag and the direction
// (along: the angle to the axis; against: pi minus it, with pi exact). Of
// directions as near to within 1e-9 radian, the first in that order wins.
Nearest nearestDirection(const SeenAngles& seen);

// The nearest direction's action among the axes not hidden by hide and
// hideAway (params.h), UNKNOWN when there is none; with dropShort an axis
// too short on screen is left out instead of leaving no direction.
MoveCommand nearestAction(const ScreenAxes& axes, const Eye& eye, double hide, double hideAway,
                          bool dropShort, double motionX, double motionY);

// A rule's decide for the nearest direction among the axes not hidden:
// values[0] is hide, values[1] hide-away (0 for a rule without it).
MoveCommand decideNearestShown(const ScreenAxes& axes, const Eye& eye, const Values& values,
                               double motionX, double motionY);

}  // namespace rules

#endif
