#ifndef AXISDRAG_MODEL_MODEL_H
#define AXISDRAG_MODEL_MODEL_H

// What the program should show and print, worked out here from first
// principles: the tests' own viewing arithmetic (view_math.h: a look-at
// camera, the 90-degree perspective with aspect 1, the window viewport) and
// the report's decision rules. Nothing here comes from the program's sources,
// so a test that compares the two catches a fault in either.

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "include/move_command.h"
#include "model/view_math.h"

namespace model {

// The window: its title, its size in pixels (square) and its place on the
// screen, in pixels from the top-left corner.
inline const std::string kTitle = "Mouse-motion-event handler";
constexpr int kWindowSize = 250;
constexpr int kWindowX = 0;
constexpr int kWindowY = 0;
constexpr double kCubeEdge = 15.0;
constexpr double kAxisLength = 15.0;
constexpr double kLabelDistance = 5.0;

// Pi as the report uses it, in its against tests and its degree conversion.
constexpr double kReportPi = 3.14159;
constexpr double kTolerance = 0.5;

struct Vec3 {
    double x, y, z;
};

inline Vec3 operator-(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator+(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator*(double k, const Vec3& a)
{
    return {k * a.x, k * a.y, k * a.z};
}

// A point in window coordinates: x to the right, y upward from the bottom edge.
struct Point {
    double x, y;
};

inline Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y};
}
inline double length(Point a)
{
    return std::sqrt(a.x * a.x + a.y * a.y);
}

// The camera: an eye looking at the origin with +Y up.
struct View {
    Vec3 eye;
};

// The view of a fresh start.
inline View startView()
{
    return {{20.0, 20.0, 20.0}};
}

// The orbit: 720 steps a turn with pi taken as 3.14156, so one step is
// 0.008726555555555555 radian, on a circle of radius 20 at height 20, from
// the angle 0 on the +X side towards +Z.
constexpr double kOrbitPi = 3.14156;
constexpr double kOrbitStep = 2.0 * kOrbitPi / 720.0;
constexpr double kOrbitRadius = 20.0;

// The view with the eye at angle (radians) on the orbit's circle.
inline View viewAtOrbitAngle(double angle)
{
    return {{kOrbitRadius * std::cos(angle), kOrbitRadius, kOrbitRadius * std::sin(angle)}};
}

// The view after steps of the orbit from a fresh start: the first step leaves
// the diagonal for the circle.
inline View orbitView(int steps)
{
    return steps == 0 ? startView() : viewAtOrbitAngle(steps * kOrbitStep);
}

// Projects a world point into the window, 250 x 250 unless it was resized:
// the viewport is always the whole window, the projection's aspect stays 1.
inline Point project(const View& view, const Vec3& p, int width = kWindowSize,
                     int height = kWindowSize)
{
    const viewMath::Mat4 lookAt =
        viewMath::lookAt({view.eye.x, view.eye.y, view.eye.z}, {0, 0, 0}, {0, 1, 0});
    const viewMath::Vec3 window =
        viewMath::project(lookAt, viewMath::fixedProjection(), width, height, {p.x, p.y, p.z});
    return {window.x, window.y};
}

// The on-screen vectors of one world unit along X, Y and Z (index 0, 1, 2)
// from the projected origin, window pixels, y upward.
struct AxisVectors {
    Point of[3];
};

inline AxisVectors axisVectors(const View& view, int width = kWindowSize, int height = kWindowSize)
{
    const Point origin = project(view, {0, 0, 0}, width, height);
    const Vec3 ends[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    AxisVectors axes{};
    for (int i = 0; i < 3; ++i) {
        axes.of[i] = project(view, ends[i], width, height) - origin;
    }
    return axes;
}

// The pixel a window point falls in, as image column and row (rows from the top).
struct Pixel {
    int col, row;
};

inline Pixel pixelOf(Point p, int height = kWindowSize)
{
    return {static_cast<int>(std::floor(p.x)), height - 1 - static_cast<int>(std::floor(p.y))};
}

struct Segment {
    Point a, b;
};

inline double distance(Point p, Segment s)
{
    const Point d = s.b - s.a;
    const double len2 = d.x * d.x + d.y * d.y;
    double t = len2 > 0 ? ((p.x - s.a.x) * d.x + (p.y - s.a.y) * d.y) / len2 : 0.0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return length(p - Point{s.a.x + t * d.x, s.a.y + t * d.y});
}

// The twelve edges of the wire cube centred at centre, projected.
inline std::vector<Segment> cubeEdges(const View& view, const Vec3& centre, int width = kWindowSize,
                                      int height = kWindowSize)
{
    const double h = kCubeEdge / 2.0;
    std::vector<Segment> edges;
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = 0; i < 4; ++i) {
            const double s1 = (i & 1) != 0 ? h : -h;
            const double s2 = (i & 2) != 0 ? h : -h;
            Vec3 a{};
            Vec3 b{};
            if (axis == 0) {
                a = {-h, s1, s2};
                b = {h, s1, s2};
            } else if (axis == 1) {
                a = {s1, -h, s2};
                b = {s1, h, s2};
            } else {
                a = {s1, s2, -h};
                b = {s1, s2, h};
            }
            edges.push_back({project(view, centre + a, width, height),
                             project(view, centre + b, width, height)});
        }
    }
    return edges;
}

inline double distance(Point p, const std::vector<Segment>& segments)
{
    double best = 1e300;
    for (const auto& s : segments) {
        best = std::fmin(best, distance(p, s));
    }
    return best;
}

// One of the six tests of the decision: along or against one axis, the
// command it gives, and how far the drag lies from that direction, radians.
struct Match {
    int axis;  // 0, 1, 2 for X, Y, Z
    bool against;
    MoveCommand command;
    double offset;
};

// The tests that pass for a drag at these angles (radians) to the X, Y and Z
// axes, in the order the decision tries them: X along, X against, Y along, Y
// against, Z along, Z against. The first one decides; none, no move.
inline std::vector<Match> matches(const double angle[3])
{
    const MoveCommand along[3] = {kMoveXUp, kMoveYUp, kMoveZUp};
    const MoveCommand against[3] = {kMoveXDown, kMoveYDown, kMoveZDown};
    std::vector<Match> passed;
    for (int i = 0; i < 3; ++i) {
        if (angle[i] < kTolerance) {
            passed.push_back({i, false, along[i], angle[i]});
        }
        if (kReportPi - angle[i] < kTolerance) {
            passed.push_back({i, true, against[i], kReportPi - angle[i]});
        }
    }
    return passed;
}

// The decision on a drag at these angles (radians) to the X, Y and Z axes.
inline MoveCommand decide(const double angle[3])
{
    const std::vector<Match> passed = matches(angle);
    return passed.empty() ? kMoveNone : passed.front().command;
}

// The unit world axes as the report sees them: window vectors of one world
// unit along each axis, normalised, their angles to the drag, the decision.
struct Classification {
    Point unit[3];
    double angle[3];      // radians
    MoveCommand command;  // kMoveNone when nothing matches
};

inline Classification classify(const View& view, double motionX, double motionY,
                               int width = kWindowSize, int height = kWindowSize)
{
    Classification c{};
    const Point origin = project(view, {0, 0, 0}, width, height);
    const Vec3 ends[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double dragLength = std::hypot(motionX, motionY);
    const Point d{motionX / dragLength, motionY / dragLength};
    for (int i = 0; i < 3; ++i) {
        const Point v = project(view, ends[i], width, height) - origin;
        c.unit[i] = {v.x / length(v), v.y / length(v)};
        c.angle[i] = std::acos(c.unit[i].x * d.x + c.unit[i].y * d.y);
    }
    c.command = decide(c.angle);
    return c;
}

inline std::string actionName(MoveCommand command)
{
    switch (command) {
    case kMoveXUp: return "X_up";
    case kMoveXDown: return "X_down";
    case kMoveYUp: return "Y_up";
    case kMoveYDown: return "Y_down";
    case kMoveZUp: return "Z_up";
    case kMoveZDown: return "Z_down";
    default: return "UNKNOWN";
    }
}

// Default stream formatting: six significant digits, no trailing zeros.
inline std::string format(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// One expected console line: its text with '#' where a floating-point value
// goes, those values, and how far GL's single-precision matrices may carry
// the program's values from the model's double-precision ones (absolute).
struct Line {
    std::string pattern;
    std::vector<double> values;
    double noise = 0.0;
};

// Allowances for single-precision rounding, a few times what shows in
// practice: a unit-vector component, and an angle in degrees, which near 0
// takes the rounding of the vectors undamped (3e-8 rad is 2e-6 degrees).
constexpr double kUnitNoise = 1e-6;
constexpr double kDegreeNoise = 1e-5;

// The line as the model prints it.
inline std::string render(const Line& line)
{
    std::string text;
    std::size_t next = 0;
    for (char c : line.pattern) {
        text += c == '#' ? format(line.values[next++]) : std::string(1, c);
    }
    return text;
}

// The lines of one report block, as printed for an accepted step to the mouse
// position (x, y) with the given motion, in the first window of the program.
// The report's own words around the numbers it prints, line by line:
//   kStars
//   kPositionX x kPositionY y
//   kMotionX motionX kMotionY motionY
//   kWindowId id
//   (for each axis) kAxisNames[i] kUnitVector x kUnitSeparator y kUnitEnd
//   (for each axis) kDegreeBetween kAxisNames[i] kDegreeEnd degrees
//   kAction action
namespace reportText {
inline const std::string kStars(50, '*');
constexpr const char* kPositionX = "mouse position, x=";
constexpr const char* kPositionY = " y=";
constexpr const char* kMotionX = "mouse motion, motionX=";
constexpr const char* kMotionY = " motionY=";
constexpr const char* kWindowId = " windowID=";
constexpr const char* kAxisNames[3] = {"X", "Y", "Z"};
constexpr const char* kUnitVector = " axis unit vector=(";
constexpr const char* kUnitSeparator = ", ";
constexpr const char* kUnitEnd = ") ";
constexpr const char* kDegreeBetween = " Degree between ";
constexpr const char* kDegreeEnd = " axis and mouse motion=";
constexpr const char* kAction = "Action= ";
}  // namespace reportText

// The lines of one report block, as printed for an accepted step to the mouse
// position (x, y) with the given motion, in the program's window windowId
// (the first one it makes is 1).
inline std::vector<Line> reportBlock(const View& view, int x, int y, int motionX, int motionY,
                                     int width = kWindowSize, int height = kWindowSize,
                                     int windowId = 1)
{
    using namespace reportText;
    const Classification c = classify(view, motionX, motionY, width, height);
    std::vector<Line> lines = {
        {"", {}},
        {"", {}},
        {kStars, {}},
        {kPositionX + std::to_string(x) + kPositionY + std::to_string(y), {}},
        {kMotionX + std::to_string(motionX) + kMotionY + std::to_string(motionY), {}},
        {kWindowId + std::to_string(windowId), {}},
        {"", {}},
        {"", {}},
    };
    for (int i = 0; i < 3; ++i) {
        lines.push_back(
            {std::string(kAxisNames[i]) + kUnitVector + "#" + kUnitSeparator + "#" + kUnitEnd,
             {c.unit[i].x, c.unit[i].y},
             kUnitNoise});
    }
    for (int i = 0; i < 3; ++i) {
        lines.push_back({std::string(kDegreeBetween) + kAxisNames[i] + kDegreeEnd + "#",
                         {c.angle[i] * 180.0 / kReportPi},
                         kDegreeNoise});
    }
    lines.push_back({kAction + actionName(c.command), {}});
    lines.push_back({"", {}});
    lines.push_back({kStars, {}});
    return lines;
}

// The block's text as the model prints it, every line ended by a newline.
inline std::string renderBlock(const std::vector<Line>& lines)
{
    std::string text;
    for (const Line& line : lines) {
        text += render(line) + "\n";
    }
    return text;
}

// True when a printed number is what the model's value prints as: within
// half a unit of its sixth significant digit, plus noise, of the value. So a
// zero may print as float noise such as -1.68587e-08.
inline bool printsAs(const std::string& printed, double expected, double noise)
{
    if (printed == format(expected)) {
        return true;
    }
    char* end = nullptr;
    const double value = std::strtod(printed.c_str(), &end);
    if (end == printed.c_str() || *end != '\0') {
        return false;
    }
    const double magnitude = std::fabs(expected);
    const double lastDigit =
        magnitude < 1e-6 ? 0.0 : std::pow(10.0, std::floor(std::log10(magnitude)) - 5.0);
    return std::fabs(value - expected) <= 0.5 * lastDigit + noise;
}

// True when the printed line is the expected one: the same text, and each
// value printed as printsAs allows, or exactly as the model prints it.
inline bool matches(const std::string& printed, const Line& expected, bool exact)
{
    std::size_t at = 0;
    std::size_t next = 0;
    for (char c : expected.pattern) {
        if (c != '#') {
            if (at >= printed.size() || printed[at] != c) {
                return false;
            }
            ++at;
            continue;
        }
        const std::size_t begin = at;
        while (at < printed.size() &&
               std::string("+-.0123456789eEnaif").find(printed[at]) != std::string::npos) {
            ++at;
        }
        const std::string token = printed.substr(begin, at - begin);
        const double value = expected.values[next++];
        if (exact ? token != format(value) : !printsAs(token, value, expected.noise)) {
            return false;
        }
    }
    return at == printed.size();
}

}  // namespace model

#endif
