/*
 * Writes an animated GIF through giflib, one frame at a time. The constructor opens the file and
 * writes the header and the loop extension, add reduces each picture to a palette of its own and
 * appends it, and finish closes the file. They share gif_, which is null once the file is closed:
 * add then throws and finish does nothing. The destructor closes a file that finish never reached,
 * without reporting errors.
 */
#include "animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace xdriver {

namespace {

std::string gifError(int code)
{
    // GifErrorString gives null for a code it does not know.
    const char* text = GifErrorString(code);
    return text != nullptr ? text : "unknown error " + std::to_string(code);
}

}  // namespace

Animation::Animation(const std::string& path, int width, int height)
    : path_(path), width_(width), height_(height)
{
    int error = 0;
    gif_ = EGifOpenFileName(path.c_str(), false, &error);
    if (gif_ == nullptr) {
        throw Error("cannot write " + path + ": " + gifError(error));
    }
    // The extensions used here belong to GIF89a, and the version goes out with the screen
    // description, so it is set first.
    EGifSetGifVersion(gif_, true);
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR) {
        // The code is read before closing frees gif_. The close is needed here because no
        // destructor runs when a constructor throws.
        const int code = gif_->Error;
        EGifCloseFile(gif_, &error);
        gif_ = nullptr;
        throw Error("cannot write " + path + ": " + gifError(code));
    }
    // The application extension that makes viewers loop the animation.
    unsigned char netscape[] = "NETSCAPE2.0";
    unsigned char loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, netscape) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 3, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
        const int code = gif_->Error;
        EGifCloseFile(gif_, &error);
        gif_ = nullptr;
        throw Error("cannot write " + path + ": " + gifError(code));
    }
}

Animation::~Animation()
{
    if (gif_ != nullptr) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

void Animation::add(const Image& frame, Duration delay)
{
    if (gif_ == nullptr) {
        throw Error(path_ + " is already finished");
    }
    if (frame.width != width_ || frame.height != height_) {
        throw Error("a frame of " + std::to_string(frame.width) + " x " +
                    std::to_string(frame.height) + " in an animation of " + std::to_string(width_) +
                    " x " + std::to_string(height_));
    }
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    std::vector<GifByteType> red(count);
    std::vector<GifByteType> green(count);
    std::vector<GifByteType> blue(count);
    // GifQuantizeBuffer wants one plane per channel: pixel 2 comes from bytes 6, 7 and 8.
    for (std::size_t i = 0; i < count; ++i) {
        red[i] = frame.rgb[3 * i];
        green[i] = frame.rgb[3 * i + 1];
        blue[i] = frame.rgb[3 * i + 2];
    }
    int mapSize = 256;
    std::vector<GifColorType> palette(256);
    std::vector<GifByteType> indices(count);
    if (GifQuantizeBuffer(static_cast<unsigned>(width_), static_cast<unsigned>(height_), &mapSize,
                          red.data(), green.data(), blue.data(), indices.data(),
                          palette.data()) == GIF_ERROR) {
        throw Error("cannot reduce a frame to 256 colours");
    }
    // GifMakeMapObject takes only a power of two, so all 256 entries are passed even if quantizing
    // left mapSize smaller.
    ColorMapObject* map = GifMakeMapObject(256, palette.data());
    if (map == nullptr) {
        throw Error("out of memory for a palette");
    }

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    // GIF counts delays in hundredths of a second: 1500 ms becomes 150, and 5 ms, which divides to
    // 0, is raised to 1.
    control.DelayTime = static_cast<int>(std::max<long>(1, delay.count() / 10));
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t extensionLength = EGifGCBToExtension(&control, extension);
    bool written = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionLength),
                                    extension) != GIF_ERROR &&
                   EGifPutImageDesc(gif_, 0, 0, width_, height_, false, map) != GIF_ERROR;
    // The loop stops at the first failed line, and the map is freed before the throw.
    for (int y = 0; written && y < height_; ++y) {
        written = EGifPutLine(gif_, indices.data() + static_cast<std::size_t>(y) * width_,
                              width_) != GIF_ERROR;
    }
    GifFreeMapObject(map);
    if (!written) {
        throw Error("cannot write " + path_ + ": " + gifError(gif_->Error));
    }
    ++frames_;
}

void Animation::finish()
{
    if (gif_ == nullptr) {
        return;
    }
    int error = 0;
    const int result = EGifCloseFile(gif_, &error);
    // Cleared before the result is examined, so a throw leaves the destructor nothing to close
    // twice.
    gif_ = nullptr;
    if (result == GIF_ERROR) {
        throw Error("cannot finish " + path_ + ": " + gifError(error));
    }
}

}  // namespace xdriver
