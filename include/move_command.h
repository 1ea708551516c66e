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

// The moves of each axis X, Y, Z (index 0, 1, 2): along it, then against it.
inline constexpr MoveCommand kAxisCommands[3][2] = {
    {kMoveXUp, kMoveXDown}, {kMoveYUp, kMoveYDown}, {kMoveZUp, kMoveZDown}};

// The move along (against false) or against axis 0, 1 or 2 (X, Y, Z).
constexpr MoveCommand axisCommand(int axis, bool against)
{
    return kAxisCommands[axis][against ? 1 : 0];
}

// The axis, 0, 1 or 2, that command moves along or against; -1 for none.
constexpr int axisOf(MoveCommand command)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (command != kMoveNone &&
            (command == kAxisCommands[axis][0] || command == kAxisCommands[axis][1])) {
            return axis;
        }
    }
    return -1;
}

#endif
