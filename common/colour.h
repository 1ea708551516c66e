#ifndef AXISDRAG_COLOUR_H
#define AXISDRAG_COLOUR_H

// A colour, 8 bits a channel: as the window shows it, and as the tools'
// pictures are drawn in. Nothing here needs X, so drawing code built for a
// web page can use it too.

#include <cstdint>

namespace xdriver {

struct Colour {
    std::uint8_t r, g, b;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Colour& o) const { return !(*this == o); }
};

}  // namespace xdriver

#endif
