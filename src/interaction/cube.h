#ifndef AXISDRAG_INTERACTION_CUBE_H
#define AXISDRAG_INTERACTION_CUBE_H

#include "move_command.h"

// Moves the cube's centre 0.1 world units along the axis that command names;
// 0 and every character outside k, j, i, m, l, h leave it where it is.
void moveCube(MoveCommand command);

#endif
