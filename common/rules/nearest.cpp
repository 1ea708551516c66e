/*
 * Scores each axis and its opposite by angle from the drag and keeps the smallest, giving the
 * nearest rules one shared result.
 */
#include "nearest.h"

#include <cmath>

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
    // Strictly nearer only: a tie keeps the earlier direction.
    const auto consider = [&best](const Nearest& candidate) {
        if (!best.found || candidate.offset < best.offset) {
            best = candidate;
        }
    };
    for (int axis = 0; axis < 3; ++axis) {
        const double angle = angles.angle[axis];
        consider({true, kAlong[axis], false, angle, angle});
        // With an angle of 2.0 the offsets are 2.0 along and about 1.14 against, so against wins.
        // againstPi() enters programOffset only, never the comparison.
        consider({true, kAgainst[axis], true, M_PI - angle, againstPi() - angle});
    }
    return best;
}

}  // namespace rules
