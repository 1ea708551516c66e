#ifndef AXISDRAG_MOVE_COMMAND_H
#define AXISDRAG_MOVE_COMMAND_H

// One unit move of the cube, named by a character. kMoveNone means no
// direction; it and every character not named here mean no move. The names
// the report gives them are in report_format.h.
using MoveCommand = char;

constexpr MoveCommand kMoveNone = 0;
constexpr MoveCommand kMoveXUp = 'k';    // +X
constexpr MoveCommand kMoveXDown = 'j';  // -X
constexpr MoveCommand kMoveYUp = 'i';    // +Y
constexpr MoveCommand kMoveYDown = 'm';  // -Y
constexpr MoveCommand kMoveZUp = 'l';    // +Z
constexpr MoveCommand kMoveZDown = 'h';  // -Z

#endif
