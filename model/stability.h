#ifndef AXISDRAG_MODEL_STABILITY_H
#define AXISDRAG_MODEL_STABILITY_H

// A second rule of the tests' own, and how steady a rule stays along a
// camera path, counted here from first principles so that a test can hold
// the tool's figures to them.

#include <cmath>
#include <functional>
#include <vector>

#include "model/decision.h"
#include "model/facts.h"
#include "model/orbit.h"

namespace model {

// The angle in radians between the axis (0 X, 1 Y, 2 Z) and the line from
// the eye to the origin: the part of the eye off the axis against the
// part along it.
inline double angleToSightLine(const View& view, int axis)
{
    const double e[3] = {view.eye.x, view.eye.y, view.eye.z};
    const double off = std::hypot(e[(axis + 1) % 3], e[(axis + 2) % 3]);
    return std::atan2(off, std::fabs(e[axis]));
}

// The nearest of the six directions, each axis along and against, among
// the axes more than hide (radians) from the sight line: along measured
// by the angle to the axis, against by pi less it; the first in the order
// X along, X against, Y along, ... of directions as near to within 1e-9
// radian (a tie of two axes on one screen line, rounded either way).
inline MoveCommand nearestShown(const View& view, double hide, double motionX, double motionY)
{
    const Classification c = classify(view, motionX, motionY);
    const MoveCommand along[3] = {kMoveXUp, kMoveYUp, kMoveZUp};
    const MoveCommand against[3] = {kMoveXDown, kMoveYDown, kMoveZDown};
    MoveCommand best = kMoveNone;
    double nearest = 10.0;
    for (int i = 0; i < 3; ++i) {
        if (angleToSightLine(view, i) < hide) {
            continue;
        }
        if (c.angle[i] < nearest - 1e-9) {
            nearest = c.angle[i];
            best = along[i];
        }
        if (M_PI - c.angle[i] < nearest - 1e-9) {
            nearest = M_PI - c.angle[i];
            best = against[i];
        }
    }
    return best;
}

// The closed paths of 720 views: one turn of the orbit (the views after
// steps 1 to 720), and the eyes on the XZ plane at the orbit's distance,
// 0.25 + 0.5 k degrees from +X towards +Z.
inline std::vector<View> orbitPath()
{
    std::vector<View> views;
    for (int step = 1; step <= 720; ++step) {
        views.push_back(orbitView(step));
    }
    return views;
}

inline std::vector<View> equatorPath()
{
    std::vector<View> views;
    const double away = kOrbitRadius * std::sqrt(2.0);
    for (int k = 0; k < 720; ++k) {
        const double theta = (0.25 + 0.5 * k) * M_PI / 180.0;
        views.push_back({{away * std::cos(theta), 0.0, away * std::sin(theta)}});
    }
    return views;
}

// A rule's answers counted along a closed path for the 360 drags at whole
// degrees: changes between neighbouring views (the last next to the first),
// those between along and against one axis, the UNKNOWN answers, and the
// direction that changes most (the smallest of a tie) with its count.
struct Steadiness {
    long changes;
    long sign;
    long unknown;
    int worstDirection;
    int worstChanges;
    // The direction-views whose answer lies within kTieMargin of another:
    // the program's single-precision matrices may answer them either way,
    // and each may move the counts above by up to two.
    long nearTies;
};

// How near, in radians, two of a rule's tests must come for the program's
// rounding to tip one over the other (its vectors hold about 1e-7).
constexpr double kTieMargin = 1e-5;
// Closer than this, two directions are one line on screen in both the
// program's arithmetic and the model's (the equator's X and Z, both on the
// horizontal through the origin), and the order settles them alike.
constexpr double kExactTie = 1e-12;

// Whether the drag lies within kTieMargin of a border of the program's
// rule (a tolerance edge) or of the nearest rules (two directions equally
// near, a hide edge).
inline bool nearTie(const View& view, double hide, double motionX, double motionY)
{
    const Classification c = classify(view, motionX, motionY);
    double offsets[6];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(angleToSightLine(view, i) - hide) < kTieMargin) {
            return true;
        }
        if (std::fabs(c.angle[i] - kTolerance) < kTieMargin ||
            std::fabs(kReportPi - c.angle[i] - kTolerance) < kTieMargin) {
            return true;
        }
        if (angleToSightLine(view, i) >= hide) {
            offsets[n++] = c.angle[i];
            offsets[n++] = M_PI - c.angle[i];
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const double best = std::min(offsets[i], offsets[j]);
            bool nearest = true;
            for (int k = 0; k < n; ++k) {
                nearest = nearest && (k == i || k == j || offsets[k] > best);
            }
            const double apart = std::fabs(offsets[i] - offsets[j]);
            if (nearest && apart > kExactTie && apart < kTieMargin) {
                return true;
            }
        }
    }
    return false;
}

using PathRule = std::function<MoveCommand(const View&, double motionX, double motionY)>;

inline Steadiness steadiness(const std::vector<View>& views, const PathRule& rule,
                             double hide = 0.0)
{
    const auto axisOfCommand = [](MoveCommand m) {
        return m == kMoveXUp || m == kMoveXDown   ? 0
               : m == kMoveYUp || m == kMoveYDown ? 1
               : m == kMoveZUp || m == kMoveZDown ? 2
                                                  : -1;
    };
    Steadiness s{0, 0, 0, 0, -1, 0};
    for (int d = 0; d < 360; ++d) {
        const double a = d * M_PI / 180.0;
        std::vector<MoveCommand> answers;
        for (const View& v : views) {
            answers.push_back(rule(v, std::cos(a), std::sin(a)));
            s.nearTies += nearTie(v, hide, std::cos(a), std::sin(a)) ? 1 : 0;
        }
        int here = 0;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const MoveCommand now = answers[i];
            const MoveCommand next = answers[(i + 1) % answers.size()];
            s.unknown += now == kMoveNone ? 1 : 0;
            if (now != next) {
                ++here;
                s.sign += axisOfCommand(now) >= 0 && axisOfCommand(now) == axisOfCommand(next);
            }
        }
        s.changes += here;
        if (here > s.worstChanges) {
            s.worstChanges = here;
            s.worstDirection = d;
        }
    }
    return s;
}

}  // namespace model

#endif
