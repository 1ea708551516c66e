#ifndef AXISDRAG_APP_GRAPHICS_H
#define AXISDRAG_APP_GRAPHICS_H

// One-time graphics state: black clear colour, white current colour, the fixed
// projection selected. Needs the window's context to be current.
void initGraphics();

#endif
