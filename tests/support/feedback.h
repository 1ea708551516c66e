#ifndef AXISDRAG_TESTS_FEEDBACK_H
#define AXISDRAG_TESTS_FEEDBACK_H

#include <functional>
#include <vector>

// What the graphics library would rasterise, recorded in feedback mode with
// window positions and colours (GL_3D_COLOR in RGBA mode), in drawing order.
namespace feedback {

struct Vertex {
    // Window coordinates: pixels from the viewport's bottom-left corner, y up;
    // z is the depth in 0 ... 1.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 0.0;
};

enum class Kind { point, line, lineReset, polygon, bitmap, drawPixel, copyPixel, passThrough };

struct Item {
    Kind kind = Kind::point;
    // Two for a line segment, one (the raster position) for a bitmap, the
    // corners of a polygon; none for a pass-through marker.
    std::vector<Vertex> vertices;
    double token = 0.0;  // the value of a pass-through marker
};

// Runs draw in feedback mode and returns what it produced. Fails the calling
// test (and returns nothing) if the buffer overflowed.
std::vector<Item> record(const std::function<void()>& draw);

// Line segments (both kinds) only.
std::vector<Item> segments(const std::vector<Item>& items);

bool isSegment(const Item& item);

}  // namespace feedback

#endif
