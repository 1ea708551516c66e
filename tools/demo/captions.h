#ifndef AXISDRAG_DEMO_CAPTIONS_H
#define AXISDRAG_DEMO_CAPTIONS_H

// The demonstration's animation frames: the window's picture with a caption
// strip under it.

#include <optional>
#include <string>

#include "drag.h"
#include "driver/image.h"

namespace demo {

// Height of the caption strip, pixels.
constexpr int kCaptionStripHeight = 40;

// The picture with title in the first line of the strip and detail smaller in
// the second; a drag is drawn as an arrow at the right end of the strip.
driver::Image captioned(const driver::Image& picture, const std::string& title,
                        const std::string& detail, const std::optional<Drag>& drag);

}  // namespace demo

#endif
