#ifndef AXISDRAG_MODEL_DECISION_H
#define AXISDRAG_MODEL_DECISION_H

// The tests' own model of the program (facts.h says what it is). This part:
// the decision on a drag, by the report's rules: its angles to the axes, the
// tests that pass, the move they give.

#include <cmath>
#include <string>
#include <vector>

#include "include/move_command.h"
#include "model/facts.h"
#include "model/orbit.h"
#include "model/projection.h"
#include "model/vectors.h"

namespace model {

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

}  // namespace model

#endif
