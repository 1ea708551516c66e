#ifndef AXISDRAG_COLOUR_H
#define AXISDRAG_COLOUR_H

// The colour the maps are painted in, 8 bits a channel. It is the painter's
// own, not the X driver's pixel type, so the page's build takes it without
// the driver; a test that compares a window image with a painted colour
// converts the pixel.

#include <cstdint>

namespace common {

struct Colour {
    std::uint8_t r, g, b;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Colour& o) const { return !(*this == o); }
};

}  // namespace common

#endif
