#ifndef AXISDRAG_RULES_PARAMS_H
#define AXISDRAG_RULES_PARAMS_H

// The parameters rules share, and the arithmetic behind them: which axes a
// rule leaves out for pointing nearly along the line of sight, and the
// angles between the drag and the axes left.

#include "rule.h"

namespace rules {

// Every rule's first parameter: an axis within this angle of the line of
// sight is left out before anything else. 0 to 45 degrees.
Param hideParam(double defaultRadians);

// An axis pointing away from the eye is also left out within this angle.
Param hideAwayParam(double defaultRadians);

// How far from an axis, or its opposite, a drag may lie and still follow
// it: above 0 up to 90 degrees, by default the program's 0.5 radian.
Param toleranceParam();

// Whether a drag at angle (radians, 0..pi) from an axis follows it (against
// false) or opposes it within tolerance, as the program measures it: the
// angle, or the program's pi less the angle, below tolerance.
bool withinAngle(double angle, bool against, double tolerance);

// The angle in radians, 0 to pi / 2, between the axis (0 X, 1 Y, 2 Z) and
// the line of sight; pi / 2 when the eye is at the origin.
double angleToSight(const Eye& eye, int axis);

// Whether the axis points away from the eye: its positive half runs from
// the origin away from the eye.
bool pointsAway(const Eye& eye, int axis);

// The axes left out: within hide of the line of sight, or within
// hideAway of it when pointing away from the eye.
struct Hidden {
    bool axis[3];
};
Hidden hiddenAxes(const Eye& eye, double hide, double hideAway = 0.0);

// What a rule sees of a drag step: for each axis it has not left out, the
// angle in radians, 0 to pi, between it and the drag, as the program's
// classifier measures it.
struct SeenAngles {
    bool seen[3];
    double angle[3];
};

// The angles of the drag against the axes not hidden; false when the drag,
// or an axis not hidden, is shorter than the program's 0.001 pixel, which
// means no direction. With dropShort, an axis that short is left out
// instead. With nothing hidden the angles are the classifier's own.
bool seenAngles(const ScreenAxes& axes, const Hidden& hidden, double motionX, double motionY,
                SeenAngles& seen, bool dropShort = false);

}  // namespace rules

#endif
