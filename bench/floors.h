#ifndef AXISDRAG_BENCH_FLOORS_H
#define AXISDRAG_BENCH_FLOORS_H

// The work that a drag step cannot avoid, written straight against the
// libraries: the same toolkit, GL and GLU calls with the same arguments, and
// the same report text through std::cout with a flush at every line end. What
// the program spends above these is its own share.
#include "include/move_command.h"

namespace floors {

// Two window-size queries, each a round trip to the X server.
void windowSizeQueries();

// Both matrices rebuilt from camera and the fixed projection, both read back,
// and the viewport read back.
void matrixRebuildAndReadBack();

// One gluProject of the origin with the matrices and viewport of the starting view.
void gluProjectOnce();

// The classifier's seven report lines for a drag of (8, -5) in the starting view.
void classifierPrinting();

// One classification's library work: four projections of the above, then the printing.
void classification();

// The action line the report prints for command, as the tests' model has it.
const char* actionLine(MoveCommand command);

// One accepted step's library work from the reference (refX, refY) to (x, y):
// the header, the window query, the classification, the action and closing
// lines, the redraw request.
void acceptedStep(int x, int y, double motionX, double motionY, const char* action);

// One frame's GL and toolkit calls with the geometry and colours worked out
// once beforehand: the same view, primitives, vertex counts, colour and width
// changes, labels, cube and swap as a frame of display, without its sines,
// cosines and random draws. Ends with a round trip to the X server.
void frameReplay();

}  // namespace floors

#endif
