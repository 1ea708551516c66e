#ifndef AXISDRAG_MODEL_FACTS_H
#define AXISDRAG_MODEL_FACTS_H

// The tests' own model of the program: what it should show and print, worked
// out from first principles, never from the program's sources, so that a test
// that compares the two catches a fault in either. This part: the facts the
// program is held to, numbers the model and every suite take from here.

#include <string>

namespace model {

// The window: its title, its size in pixels (square) and its place on the
// screen, in pixels from the top-left corner.
inline const std::string kTitle = "Mouse-motion-event handler";
// The size and the tolerance below, and the map's design, are facts.json's
// (model/CMakeLists.txt hands them in), which the browser suites read too
// (facts.mjs).
constexpr int kWindowSize = AXISDRAG_MODEL_WINDOW_SIZE;
constexpr int kWindowX = 0;
constexpr int kWindowY = 0;
constexpr double kCubeEdge = 15.0;
constexpr double kAxisLength = 15.0;
constexpr double kLabelDistance = 5.0;

// Pi as the report uses it, in its against tests and its degree conversion.
constexpr double kReportPi = 3.14159;
// The most a drag's angle to an axis may be, radians, for the drag to go
// along it (or, from pi, against it).
constexpr double kTolerance = AXISDRAG_MODEL_TOLERANCE;

// The decision map's design, in its own pixels: its width and height, and the
// ring's inner and outer radii.
constexpr double kMapWidth = AXISDRAG_MODEL_MAP_WIDTH;
constexpr double kMapHeight = AXISDRAG_MODEL_MAP_HEIGHT;
constexpr double kMapRingInner = AXISDRAG_MODEL_MAP_RING_INNER;
constexpr double kMapRingOuter = AXISDRAG_MODEL_MAP_RING_OUTER;

}  // namespace model

#endif
