#include "nearest.h"

#include <cmath>

namespace rules {

Nearest nearestDirection(const ScreenAxes& axes, double motionX, double motionY)
{
    DragAngles angles{};
    if (!dragAngles(axes, motionX, motionY, angles)) {
        return {false, kMoveNone, false, 0.0, 0.0};
    }
    Nearest best{false, kMoveNone, false, 0.0, 0.0};
    // Strictly nearer only: a tie keeps the earlier direction.
    const auto consider = [&best](const Nearest& candidate) {
        if (!best.found || candidate.offset < best.offset) {
            best = candidate;
        }
    };
    for (int axis = 0; axis < 3; ++axis) {
        const double angle = angles.angle[axis];
        consider({true, axisCommand(axis, false), false, angle, angle});
        consider({true, axisCommand(axis, true), true, M_PI - angle, angle});
    }
    return best;
}

}  // namespace rules
