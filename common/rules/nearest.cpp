#include "nearest.h"

#include <cmath>

namespace rules {

namespace {

// Directions nearer to each other than this, radians, are equally near: two
// axes on one line of the screen (an eye level with the origin puts X and Z
// on the horizontal through it) would otherwise be told apart by the
// rounding of acos, direction by direction.
constexpr double kSameOffset = 1e-9;

}  // namespace

Nearest nearestDirection(const SeenAngles& seen)
{
    Nearest best{false, kMoveNone, false, 0.0, 0.0};
    // Clearly nearer only: a tie keeps the earlier direction.
    const auto consider = [&best](const Nearest& candidate) {
        if (!best.found || candidate.offset < best.offset - kSameOffset) {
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
