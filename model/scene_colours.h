#ifndef AXISDRAG_MODEL_SCENE_COLOURS_H
#define AXISDRAG_MODEL_SCENE_COLOURS_H

// The colours the scene draws in, as a window image shows them: the
// background, the concentric circles and the cube, the three axes. The colour
// circles change at every frame whatever the view, so only the white pixels
// show the view itself, or the cube, moving.

#include "driver/colour.h"

namespace model {

constexpr driver::Colour kBlack{0, 0, 0};
constexpr driver::Colour kWhite{255, 255, 255};
constexpr driver::Colour kRed{255, 0, 0};
constexpr driver::Colour kGreen{0, 255, 0};
constexpr driver::Colour kBlue{0, 0, 255};

}  // namespace model

#endif
