#ifndef AXISDRAG_MOVE_COMMAND_H
#define AXISDRAG_MOVE_COMMAND_H

// One unit move of the cube, named by a character:
//   'k' +X (X_up)   'j' -X (X_down)
//   'i' +Y (Y_up)   'm' -Y (Y_down)
//   'l' +Z (Z_up)   'h' -Z (Z_down)
// 0 means no direction; 0 and every other character mean no move.
using MoveCommand = char;

#endif
