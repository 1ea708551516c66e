#ifndef AXISDRAG_MOVE_COMMAND_H
#define AXISDRAG_MOVE_COMMAND_H

// One unit move of the cube, named by a character. kMoveNone means no
// direction; it and every character not named here mean no move.
using MoveCommand = char;

constexpr MoveCommand kMoveNone = 0;
constexpr MoveCommand kMoveXUp = 'k';    // +X, "X_up"
constexpr MoveCommand kMoveXDown = 'j';  // -X, "X_down"
constexpr MoveCommand kMoveYUp = 'i';    // +Y, "Y_up"
constexpr MoveCommand kMoveYDown = 'm';  // -Y, "Y_down"
constexpr MoveCommand kMoveZUp = 'l';    // +Z, "Z_up"
constexpr MoveCommand kMoveZDown = 'h';  // -Z, "Z_down"

#endif
