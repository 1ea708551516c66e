#include "nearest.h"

#include <cmath>

namespace rules {

Nearest nearestDirection(const SeenAngles& seen)
{
    Nearest best{false, kMoveNone, false, 0.0, 0.0};
    // Strictly nearer only: a tie keeps the earlier direction.
    const auto consider = [&best](const Nearest& candidate) {
        if (!best.found || candidate.offset < best.offset) {
            best = candidate;
        }
    };
    for (int axis = 0; axis < 3; ++axis) {
        if (!seen.seen[axis]) {
            continue;
        }
        const double angle = seen.angle[axis];
        consider({true, axisCommand(axis, false), false, angle, angle});
        consider({true, axisCommand(axis, true), true, M_PI - angle, angle});
    }
    return best;
}

MoveCommand nearestAction(const ScreenAxes& axes, const Eye& eye, double hide, double hideAway,
                          bool dropShort, double motionX, double motionY)
{
    SeenAngles seen{};
    if (!seenAngles(axes, hiddenAxes(eye, hide, hideAway), motionX, motionY, seen, dropShort)) {
        return kMoveNone;
    }
    return nearestDirection(seen).command;
}

MoveCommand decideNearestShown(const ScreenAxes& axes, const Eye& eye, const Values& values,
                               double motionX, double motionY)
{
    return nearestAction(axes, eye, values[0], values[1], false, motionX, motionY);
}

}  // namespace rules
