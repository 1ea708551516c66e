// The program's own rule: at its defaults its decideDrag, as the program
// calls it; tuned, the same order X, Y, Z with the axes left and the
// tolerance given.
#include "params.h"
#include "rule.h"

namespace rules {

namespace {

MoveCommand decideProgram(const ScreenAxes& axes, const Eye& eye, const Values& values,
                          double motionX, double motionY)
{
    const double hide = values[0];
    const double tolerance = values[1];
    if (hide == 0.0 && tolerance == angleTolerance()) {
        return decideDrag(axes, motionX, motionY);
    }
    SeenAngles seen{};
    if (!seenAngles(axes, hiddenAxes(eye, hide), motionX, motionY, seen)) {
        return kMoveNone;
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (!seen.seen[axis]) {
            continue;
        }
        if (withinAngle(seen.angle[axis], false, tolerance)) {
            return axisCommand(axis, false);
        }
        if (withinAngle(seen.angle[axis], true, tolerance)) {
            return axisCommand(axis, true);
        }
    }
    return kMoveNone;
}

}  // namespace

extern const Rule kProgram;
const Rule kProgram = {"program",
                       "the program's own: the first of X, Y, Z, along before against, that the "
                       "drag follows or opposes within the tolerance",
                       "the program's own tolerance, its default here, and its order X, Y, Z",
                       {{hideParam(0.0), toleranceParam()}, 2},
                       decideProgram};

}  // namespace rules
