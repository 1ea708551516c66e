#include "nearest.h"

#include <cmath>
#include <initializer_list>

namespace rules {

namespace {

constexpr MoveCommand kAlong[3] = {kMoveXUp, kMoveYUp, kMoveZUp};
constexpr MoveCommand kAgainst[3] = {kMoveXDown, kMoveYDown, kMoveZDown};

}  // namespace

Nearest nearestDirection(const ScreenAxes& axes, double motionX, double motionY)
{
    DragAngles angles{};
    if (!dragAngles(axes, motionX, motionY, angles)) {
        return {false, kMoveNone, false, 0.0, 0.0};
    }
    Nearest best{false, kMoveNone, false, 0.0, 0.0};
    for (int axis = 0; axis < 3; ++axis) {
        const double angle = angles.angle[axis];
        const Nearest along{true, kAlong[axis], false, angle, angle};
        const Nearest against{true, kAgainst[axis], true, M_PI - angle, againstPi() - angle};
        for (const Nearest& candidate : {along, against}) {
            // Strictly nearer only: a tie keeps the earlier direction.
            if (!best.found || candidate.offset < best.offset) {
                best = candidate;
            }
        }
    }
    return best;
}

}  // namespace rules
