#ifndef XDRIVER_COLOUR_H
#define XDRIVER_COLOUR_H

// A colour, 8 bits a channel, as a window image holds it. Nothing here needs
// X, so drawing code built for a web page can use it too.

#include <cstdint>

namespace xdriver {

struct Colour {
    std::uint8_t r, g, b;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Colour& o) const { return !(*this == o); }
};

}  // namespace xdriver

#endif
