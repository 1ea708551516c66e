// Unity's move handles as a drag policy: an axis pointing away from the
// camera is hidden nearer the line of sight than one pointing towards it,
// and the drag takes the nearest axis left.
#include <cmath>

#include "nearest.h"
#include "rule.h"

namespace rules {

namespace {

constexpr double kDegree = M_PI / 180.0;

}  // namespace

extern const Rule kUnity;
const Rule kUnity = {
    "unity",
    "the nearest axis, along or against, among those not hidden, however far",
    "Unity's handles hide an axis pointing towards the camera within about 7.4 degrees of the "
    "line of sight, one pointing away within about 19.6",
    {{hideParam(7.4 * kDegree), hideAwayParam(19.6 * kDegree)}, 2},
    decideNearestShown};

}  // namespace rules
