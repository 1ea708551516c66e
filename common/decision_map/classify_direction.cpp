// What the program's classifier gives one direction, its report silenced.
#include <cmath>

#include "common/cout_redirect.h"
#include "decision_map.h"
#include "src/interaction/classify.h"

namespace decisionMap {

MoveCommand classifyDirection(double angle)
{
    const CoutRedirect silenced(CoutRedirect::Into::Nowhere);
    return classifyDrag(std::cos(angle), std::sin(angle));
}

}  // namespace decisionMap
