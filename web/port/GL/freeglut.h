#ifndef AXISDRAG_WEB_FREEGLUT_H
#define AXISDRAG_WEB_FREEGLUT_H

// The name the program includes. Emscripten ships freeglut's standard header
// for its declarations; the toolkit behind them is this folder's own
// (toolkit.cpp, whose opening comment lists what it implements and what
// not), not Emscripten's.
#include <GL/freeglut_std.h>

#endif
