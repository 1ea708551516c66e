#ifndef AXISDRAG_INTERACTION_CLASSIFY_H
#define AXISDRAG_INTERACTION_CLASSIFY_H

#include "move_command.h"

// Angle in radians, 0..pi, between two unit vectors. The dot product is
// clamped into [-1, 1] first, so rounding cannot turn a drag exactly along or
// against an axis into NaN.
double unitAngle(double ax, double ay, double bx, double by);

// The decision from the angles (radians) between the drag and the on-screen
// X, Y and Z axes: the first axis the drag follows, or opposes, within 0.5
// radian, X before Y before Z and along before against; 0 for none.
MoveCommand decideMove(double angleX, double angleY, double angleZ);

// Classifies the drag step (motionX, motionY), in window pixels with y
// growing upward, against the world axes projected under the current camera.
// Prints the axis unit vectors and the angles in degrees; prints nothing and
// returns 0 when a projection fails or a vector is shorter than 0.001.
MoveCommand classifyDrag(double motionX, double motionY);

#endif
