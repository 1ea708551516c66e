#include "driver/image.h"

#include <algorithm>
#include <string>

#include "driver/error.h"

namespace driver {

Colour Image::at(int x, int y) const
{
    if (!contains(x, y)) {
        throw Error("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                    ") lies outside the image");
    }
    // In a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool colourNear(const Image& image, int x, int y, Colour colour, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // The bounds test comes first, because at throws outside the picture; near an edge the
            // square is simply cut off.
            if (image.contains(x + dx, y + dy) && image.at(x + dx, y + dy) == colour) {
                return true;
            }
        }
    }
    return false;
}

bool anyLit(const Image& image)
{
    return std::any_of(image.rgb.begin(), image.rgb.end(),
                       [](std::uint8_t value) { return value != 0; });
}

std::vector<bool> whiteMask(const Image& image)
{
    // One entry per pixel, in the picture's row order.
    std::vector<bool> mask(image.rgb.size() / 3);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        mask[i] =
            image.rgb[3 * i] == 255 && image.rgb[3 * i + 1] == 255 && image.rgb[3 * i + 2] == 255;
    }
    return mask;
}

}  // namespace driver
