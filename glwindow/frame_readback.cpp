#include "glwindow/frame_readback.h"

#include <GL/gl.h>

#include <cstddef>

namespace glwindow {

std::vector<std::uint8_t> readBackBuffer(int width, int height, Channels channels)
{
    const std::size_t bytesPerPixel = channels == Channels::Rgb ? 3 : 1;
    std::vector<std::uint8_t> pixels(bytesPerPixel * static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, channels == Channels::Rgb ? GL_RGB : GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    return pixels;
}

}  // namespace glwindow
