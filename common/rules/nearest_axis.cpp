// The axis whose direction on screen, or its opposite, lies nearest to the
// drag, however far: UNKNOWN only where the program has no direction at all.
#include "nearest.h"
#include "rule.h"

namespace rules {

namespace {

MoveCommand decideNearestAxis(const ScreenAxes& axes, double motionX, double motionY)
{
    return nearestDirection(axes, motionX, motionY).command;
}

}  // namespace

extern const Rule kNearestAxis;
const Rule kNearestAxis = {
    "nearest-axis",
    "the axis, along or against, nearest in angle to the drag, however far; ties in the order "
    "X, Y, Z, along before against",
    decideNearestAxis};

}  // namespace rules
