// three.js's TransformControls, and PlayCanvas's translate gizmo, as a drag
// policy: an axis within 8.1 degrees of the line of sight is hidden, the
// drag takes the nearest of the axes left.
#include <cmath>

#include "nearest.h"
#include "rule.h"

namespace rules {

extern const Rule kThreejs;
const Rule kThreejs = {
    "threejs",
    "the nearest axis, along or against, among those not hidden, however far",
    "three.js TransformControls hides an axis when |axis . eye| > 0.99, PlayCanvas's translate "
    "gizmo when 1 - |dot| <= 0.01: within acos(0.99), 8.11 degrees, of the line of sight",
    {{hideParam(std::acos(0.99))}, 1},
    decideNearestShown};

}  // namespace rules
