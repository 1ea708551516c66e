// The nearest axis, along or against, when the drag lies within the
// program's tolerance of it as the program measures it; UNKNOWN otherwise.
// Where one wedge holds the drag it answers as the program does; it differs
// only where wedges overlap and the program's order X, Y, Z decides.
#include "common/decision_words.h"
#include "nearest.h"
#include "rule.h"

namespace rules {

namespace {

MoveCommand decideNearestWithinTolerance(const ScreenAxes& axes, double motionX, double motionY)
{
    const Nearest nearest = nearestDirection(axes, motionX, motionY);
    const bool within = nearest.found && withinTolerance(nearest.angle, nearest.against);
    return within ? nearest.command : kMoveNone;
}

}  // namespace

extern const Rule kNearestWithinTolerance;
const Rule kNearestWithinTolerance = {"nearest-within-tolerance",
                                      "the nearest axis, along or against, if within " +
                                          decisionWords::toleranceRadians() +
                                          " rad of the drag, else UNKNOWN; ties as nearest-axis",
                                      decideNearestWithinTolerance};

}  // namespace rules
