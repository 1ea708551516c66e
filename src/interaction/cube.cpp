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
    case 'k': cubeX += kMoveStep; break;
    case 'j': cubeX -= kMoveStep; break;
    case 'i': cubeY += kMoveStep; break;
    case 'm': cubeY -= kMoveStep; break;
    case 'l': cubeZ += kMoveStep; break;
    case 'h': cubeZ -= kMoveStep; break;
    default: break;
    }
}
