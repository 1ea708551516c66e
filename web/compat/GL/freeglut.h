#ifndef AXISDRAG_WEB_FREEGLUT_H
#define AXISDRAG_WEB_FREEGLUT_H

// Emscripten ships freeglut's standard header without freeglut.h, the name the
// program includes. The calls the emulation lacks are defined in this folder.
#include <GL/freeglut_std.h>

#endif
