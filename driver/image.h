#ifndef DRIVER_IMAGE_H
#define DRIVER_IMAGE_H

// Pictures as a driver reads them from a window: RGB pixels and the probes a
// check asks of them.

#include <cstdint>
#include <vector>

#include "driver/colour.h"

namespace driver {

// An RGB image, rows from the top, three bytes per pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // x to the right and y downward from the top-left corner. Throws Error
    // outside the image.
    Colour at(int x, int y) const;
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool operator==(const Image& o) const
    {
        return width == o.width && height == o.height && rgb == o.rgb;
    }
    bool operator!=(const Image& o) const { return !(*this == o); }
};

// True when some pixel within radius (in both directions) of column x, row y
// has the colour. A radius of one absorbs where the rasteriser puts a line.
bool colourNear(const Image& image, int x, int y, Colour colour, int radius = 1);

// True when any pixel is not black: something has been drawn.
bool anyLit(const Image& image);

// Which pixels are pure white, row by row.
std::vector<bool> whiteMask(const Image& image);

}  // namespace driver

#endif
