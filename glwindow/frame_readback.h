#ifndef AXISDRAG_GLWINDOW_FRAME_READBACK_H
#define AXISDRAG_GLWINDOW_FRAME_READBACK_H

// A frame read back from the current window's back buffer, before the
// buffers swap.

#include <cstdint>
#include <vector>

namespace glwindow {

// What each pixel of a read-back holds: red, green and blue, one byte each;
// or red alone, for pictures drawn in white on black.
enum class Channels { Rgb, Red };

// The back buffer's pixels from the lower left corner, width x height: rows
// packed without padding, bottom row first as GL gives them.
std::vector<std::uint8_t> readBackBuffer(int width, int height, Channels channels = Channels::Rgb);

}  // namespace glwindow

#endif
