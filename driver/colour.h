#ifndef DRIVER_COLOUR_H
#define DRIVER_COLOUR_H

// A pixel's colour, 8 bits a channel, as a window image holds it.

#include <cstdint>

namespace driver {

struct Colour {
    std::uint8_t r, g, b;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Colour& o) const { return !(*this == o); }
};

}  // namespace driver

#endif
