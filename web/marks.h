#ifndef AXISDRAG_WEB_MARKS_H
#define AXISDRAG_WEB_MARKS_H

#include <cstddef>
#include <string>
#include <vector>

#include "common/report/report.h"
#include "include/move_command.h"

namespace webpage {

// A view, told apart by the eye's position: the orbit moves nothing else.
struct ViewKey {
    double eyeX;
    double eyeY;
    double eyeZ;
    bool operator==(const ViewKey& o) const
    {
        return eyeX == o.eyeX && eyeY == o.eyeY && eyeZ == o.eyeZ;
    }
    bool operator!=(const ViewKey& o) const { return !(*this == o); }
};

// The view the program's camera shows now.
ViewKey viewNow();

// The direction of an accepted drag step, radians counter-clockwise from
// straight right, the action the program gave it, and the step itself
// (window pixels, y upward).
struct Mark {
    double angle;
    MoveCommand action;
    double motionX;
    double motionY;
};

// The marks of the steps accepted in the view, the newest last, of the
// newest ones kept; each action belongs to the view it was given in. They
// are made from every report block the program prints (report_to_page.cpp).
std::vector<Mark> marksOf(const ViewKey& view);

// Marks the accepted step whose report block this is, in the view on screen.
void markStep(const report::Block& block);

// How many marks have been made since the start.
std::size_t marksMade();

}  // namespace webpage

#endif
