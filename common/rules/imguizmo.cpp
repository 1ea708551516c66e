// ImGuizmo as a drag policy: an axis whose projection is a fifth of its
// length or less is hidden, the drag takes the nearest axis left.
#include <cmath>

#include "nearest.h"
#include "rule.h"

namespace rules {

extern const Rule kImguizmo;
const Rule kImguizmo = {
    "imguizmo",
    "the nearest axis, along or against, among those not hidden, however far",
    "ImGuizmo shows an axis only while its projection is over a fifth of its length: hidden "
    "within asin(0.2), 11.54 degrees, of the line of sight",
    {{hideParam(std::asin(0.2))}, 1},
    decideNearestShown};

}  // namespace rules
