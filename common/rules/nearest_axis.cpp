// The axis whose direction on screen, or its opposite, lies nearest to the
// drag, however far: UNKNOWN only where no direction is seen.
#include "nearest.h"
#include "rule.h"

namespace rules {

extern const Rule kNearestAxis;
const Rule kNearestAxis = {
    "nearest-axis",
    "the axis, along or against, nearest in angle to the drag, however far; ties in the order "
    "X, Y, Z, along before against",
    "no threshold: the nearest direction on screen, as a constraint chosen by the drag alone",
    {{hideParam(0.0)}, 1},
    decideNearestShown};

}  // namespace rules
