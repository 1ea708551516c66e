// The nearest axis, along or against, when the drag lies within the
// tolerance of it as the program measures it; UNKNOWN otherwise. Where one
// wedge holds the drag it answers as the program does; it differs only
// where wedges overlap and the program's order X, Y, Z decides.
#include "nearest.h"
#include "rule.h"

namespace rules {

namespace {

MoveCommand decideNearestWithinTolerance(const ScreenAxes& axes, const Eye& eye,
                                         const Values& values, double motionX, double motionY)
{
    SeenAngles seen{};
    if (!seenAngles(axes, hiddenAxes(eye, values[0]), motionX, motionY, seen)) {
        return kMoveNone;
    }
    const Nearest nearest = nearestDirection(seen);
    const bool within = nearest.found && withinAngle(nearest.angle, nearest.against, values[1]);
    return within ? nearest.command : kMoveNone;
}

}  // namespace

extern const Rule kNearestWithinTolerance;
const Rule kNearestWithinTolerance = {
    "nearest-within-tolerance",
    "the nearest axis, along or against, if the drag is within the tolerance of it, else "
    "UNKNOWN; ties as nearest-axis",
    "the program's tolerance, without its order",
    {{hideParam(0.0), toleranceParam()}, 2},
    decideNearestWithinTolerance};

}  // namespace rules
