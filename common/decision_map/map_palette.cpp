#include "map_palette.h"

namespace decisionMap {

namespace {

constexpr common::Colour kWhite{255, 255, 255};

}  // namespace

common::Colour actionColour(MoveCommand command)
{
    switch (command) {
    case kMoveXUp: return {214, 39, 40};
    case kMoveXDown: return {246, 170, 165};
    case kMoveYUp: return {44, 160, 44};
    case kMoveYDown: return {172, 222, 160};
    case kMoveZUp: return {31, 104, 214};
    case kMoveZDown: return {165, 196, 242};
    default: return {196, 196, 196};
    }
}

common::Colour labelColour(MoveCommand command)
{
    switch (command) {
    case kMoveXUp:
    case kMoveZUp: return kWhite;
    default: return {0, 0, 0};
    }
}

common::Colour axisColour(const Map& map, int axis)
{
    return actionColour(map.axes[axis].along);
}

}  // namespace decisionMap
