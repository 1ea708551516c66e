#include "interaction/cube.h"

#include "cube_state.h"

double cubeX = 0.0;
double cubeY = 0.0;
double cubeZ = 0.0;

namespace {

// Distance of one move, world units, whatever the length of the drag.
constexpr double kMoveStep = 0.1;

}  // namespace

void moveCube(MoveCommand command)
{
    // A running sum: ten +X moves from 0 give 0.9999999999999999, not 1.
    switch (command) {
    case kMoveXUp: cubeX += kMoveStep; break;
    case kMoveXDown: cubeX -= kMoveStep; break;
    case kMoveYUp: cubeY += kMoveStep; break;
    case kMoveYDown: cubeY -= kMoveStep; break;
    case kMoveZUp: cubeZ += kMoveStep; break;
    case kMoveZDown: cubeZ -= kMoveStep; break;
    default: break;
    }
}
