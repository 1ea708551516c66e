// Blender's constraint chosen by mouse motion: the axis whose direction on
// screen is nearest to the motion, an axis projected shorter than the
// shortest vector left out rather than leaving no direction at all.
#include "nearest.h"
#include "rule.h"

namespace rules {

namespace {

MoveCommand decideBlenderMotion(const ScreenAxes& axes, const Eye& eye, const Values& values,
                                double motionX, double motionY)
{
    return nearestAction(axes, eye, values[0], 0.0, true, motionX, motionY);
}

}  // namespace

extern const Rule kBlenderMotion;
const Rule kBlenderMotion = {
    "blender-motion",
    "the nearest axis, along or against, however far, leaving out an axis shorter on screen "
    "than 0.001 pixel instead of answering UNKNOWN",
    "Blender's axis constraint picked by mouse motion leaves out axes projected shorter than "
    "1e-3",
    {{hideParam(0.0)}, 1},
    decideBlenderMotion};

}  // namespace rules
