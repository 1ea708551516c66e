#ifndef AXISDRAG_REPORT_FORMAT_H
#define AXISDRAG_REPORT_FORMAT_H

// The words of the console report around the values it prints, and the names
// of its actions: what the program prints and what reads it back (the report
// reader, the decision map, the tools) take them from here. One block is,
// line by line:
//   (two empty lines)
//   kStarLine
//   kPositionX x kPositionY y                   (the mouse position)
//   kMotionX motionX kMotionY motionY           (the drag step)
//   kWindowId window
//   (two empty lines, then for each axis in kAxisNames' order)
//   axis kUnitVector x kUnitSeparator y kUnitEnd
//   (for each axis again)
//   kDegreeBetween axis kDegreeEnd degrees
//   kActionLabel action                         (an actionName)
//   (one empty line)
//   kStarLine
// The six lines of the axes are missing when the classifier finds no
// direction at all. README.md shows a block as printed.

#include <algorithm>
#include <iterator>
#include <string>

#include "move_command.h"

namespace reportFormat {

// The line that opens and closes every block: 50 asterisks.
inline constexpr const char* kStarLine = "**************************************************";

inline constexpr const char* kPositionX = "mouse position, x=";
inline constexpr const char* kPositionY = " y=";
inline constexpr const char* kMotionX = "mouse motion, motionX=";
inline constexpr const char* kMotionY = " motionY=";
inline constexpr const char* kWindowId = " windowID=";

// The axes' names, in the order X, Y, Z in which every block lists them.
inline constexpr const char* kAxisNames[3] = {"X", "Y", "Z"};
inline constexpr const char* kUnitVector = " axis unit vector=(";
inline constexpr const char* kUnitSeparator = ", ";
inline constexpr const char* kUnitEnd = ") ";
inline constexpr const char* kDegreeBetween = " Degree between ";
inline constexpr const char* kDegreeEnd = " axis and mouse motion=";

inline constexpr const char* kActionLabel = "Action= ";

// A move and the name the report gives it.
struct ActionName {
    MoveCommand command;
    const char* name;
};

// The six moves in the order the decision tries them.
inline constexpr ActionName kActionNames[6] = {
    {kMoveXUp, "X_up"},      // along X
    {kMoveXDown, "X_down"},  // against X
    {kMoveYUp, "Y_up"},      // along Y
    {kMoveYDown, "Y_down"},  // against Y
    {kMoveZUp, "Z_up"},      // along Z
    {kMoveZDown, "Z_down"},  // against Z
};

// The name of no move: kMoveNone and every character that names none.
inline constexpr const char* kNoAction = "UNKNOWN";

// The name the report gives command.
inline const char* actionName(MoveCommand command)
{
    const auto* found =
        std::find_if(std::begin(kActionNames), std::end(kActionNames),
                     [command](const ActionName& action) { return action.command == command; });
    return found != std::end(kActionNames) ? found->name : kNoAction;
}

// The move the report names name; kMoveNone for UNKNOWN and any other text.
inline MoveCommand commandNamed(const std::string& name)
{
    const auto* found =
        std::find_if(std::begin(kActionNames), std::end(kActionNames),
                     [&name](const ActionName& action) { return name == action.name; });
    return found != std::end(kActionNames) ? found->command : kMoveNone;
}

// The name of the move along (against false) or against axis 0, 1 or 2
// (X, Y, Z).
constexpr const char* axisActionName(int axis, bool against)
{
    return kActionNames[2 * axis + (against ? 1 : 0)].name;
}

}  // namespace reportFormat

#endif
