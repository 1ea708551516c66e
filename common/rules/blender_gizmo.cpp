// Blender's translate gizmo as a drag policy: an arrow within 11.5 degrees
// of the line of sight is hidden, the drag takes the nearest axis left.
#include <cmath>

#include "nearest.h"
#include "rule.h"

namespace rules {

extern const Rule kBlenderGizmo;
const Rule kBlenderGizmo = {
    "blender-gizmo",
    "the nearest axis, along or against, among those not hidden, however far",
    "Blender hides a gizmo arrow when 1 - |view . axis| < 0.02: within acos(0.98), 11.48 "
    "degrees, of the line of sight (it fades the arrow in up to 0.1, which does not change "
    "what a drag picks)",
    {{hideParam(std::acos(0.98))}, 1},
    decideNearestShown};

}  // namespace rules
