#ifndef AXISDRAG_INTERACTION_MOTION_H
#define AXISDRAG_INTERACTION_MOTION_H

#include <iosfwd>

#include "move_command.h"

// Reference mouse position, window pixels from the top-left corner, y downward.
// (-1, -1) means no position seen yet. Read and written only by mouseMotion.
extern int lastX;
extern int lastY;

// What one motion event amounts to, measured against the reference.
enum class StepKind {
    First,     // no reference yet: the position only becomes the reference
    TooSmall,  // length below 5: ignored, the reference stays so steps add up
    Jump,      // length above 45: the reference moves, nothing else happens
    Accepted,  // length 5..45: reported, classified, the cube moved
};

struct DragStep {
    StepKind kind;
    double motionX;  // pixels, positive to the right
    double motionY;  // pixels, positive upward: mouse y grows downward, window y upward
};

// Measures the event at (x, y) against the reference (refX, refY), without side effects.
// The length is |motionX| + |motionY|, not the Euclidean length.
DragStep measureStep(int refX, int refY, int x, int y);

// Writes the action line of the report for command, without its line end:
// the label, then the action's name. Allocates nothing.
void writeActionText(std::ostream& out, MoveCommand command);

// Motion callback (a button held): turns pointer positions into drag steps and
// prints the report block of every accepted step.
void mouseMotion(int x, int y);

#endif
