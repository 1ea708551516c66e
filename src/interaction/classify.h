#ifndef AXISDRAG_INTERACTION_CLASSIFY_H
#define AXISDRAG_INTERACTION_CLASSIFY_H

#include "move_command.h"

// The on-screen vectors of the world axes X, Y and Z (index 0, 1, 2), each
// from the projected origin to the projected point one world unit along the
// axis: window pixels, x to the right, y upward.
struct ScreenAxes {
    double x[3];
    double y[3];
};

// What the classifier works out of one drag step before it decides: the
// axes' unit vectors on screen and the angle in radians, 0..pi, between
// each axis and the drag.
struct DragAngles {
    double unitX[3];
    double unitY[3];
    double angle[3];
};

// Projects the points one world unit along X, Y and Z, then the origin, into
// the window under the current camera (projectToWindow, in that order);
// false when a projection fails, with axes then unspecified.
bool projectAxes(ScreenAxes& axes);

// The unit vectors and angles of the drag step (motionX, motionY), window
// pixels with y upward; false when the drag or an axis vector is shorter
// than 0.001 pixel, which means no direction.
bool dragAngles(const ScreenAxes& axes, double motionX, double motionY, DragAngles& angles);

// The program's decision for a drag step against axes already projected:
// dragAngles, then decideMove; 0 when there is no direction. Prints nothing
// and makes no toolkit, GL or GLU call.
MoveCommand decideDrag(const ScreenAxes& axes, double motionX, double motionY);

// The decision's constants: the angle tolerance in radians, and the pi its
// against tests subtract an angle from.
double angleTolerance();
double againstPi();

// Angle in radians, 0..pi, between two unit vectors. The dot product is
// clamped into [-1, 1] first, so rounding cannot turn a drag exactly along or
// against an axis into NaN.
double unitAngle(double ax, double ay, double bx, double by);

// Whether a drag at angle (radians, 0..pi) from an axis follows it (against
// false) or opposes it within the tolerance: angle, or againstPi less angle,
// below angleTolerance.
bool withinTolerance(double angle, bool against);

// The decision from the angles (radians) between the drag and the on-screen
// X, Y and Z axes: the first axis the drag follows, or opposes, within 0.5
// radian, X before Y before Z and along before against; 0 for none.
MoveCommand decideMove(double angleX, double angleY, double angleZ);

// A function of decideDrag's type: the action of a drag step against axes
// already projected, as the program or another rule gives it.
using Decide = decltype(&decideDrag);

// Classifies the drag step (motionX, motionY), in window pixels with y
// growing upward, against the world axes projected under the current camera:
// projectAxes, dragAngles, the report's axis and angle lines, decideMove.
// Prints the axis unit vectors and the angles in degrees; prints nothing and
// returns 0 when a projection fails or a vector is shorter than 0.001.
MoveCommand classifyDrag(double motionX, double motionY);

#endif
