#ifndef AXISDRAG_COLOUR_H
#define AXISDRAG_COLOUR_H

// The colour the maps are painted in: a window pixel's colour, so that a
// painted map and a window image compare pixel for pixel. Header-only, so
// the page's build takes it without the X driver.

#include "driver/colour.h"

#endif
