#ifndef AXISDRAG_DEMO_DRAG_H
#define AXISDRAG_DEMO_DRAG_H

#include <string>

namespace demo {

// A drag step as the report gives it: pixels, x to the right, y upward.
struct Drag {
    int dx = 0;
    int dy = 0;
};

// The drag as the narration writes it, "(dx, dy)".
inline std::string dragText(const Drag& d)
{
    return "(" + std::to_string(d.dx) + ", " + std::to_string(d.dy) + ")";
}

}  // namespace demo

#endif
