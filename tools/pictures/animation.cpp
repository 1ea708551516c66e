#include "tools/pictures/animation.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "driver/error.h"

namespace pictures {

// The driver's window images and errors, by their short names here.
using driver::Duration;
using driver::Error;
using driver::Image;

namespace {

std::string gifError(int code)
{
    const char* text = GifErrorString(code);
    return text != nullptr ? text : "unknown error " + std::to_string(code);
}

// A frame's palette, and each pixel's index into it: every colour of the
// frame when it has at most 256, else its 256 most frequent ones, each other
// colour (the edges of smoothed lines, mostly) taking the nearest of them.
// So the large areas keep their exact colour.
void choosePalette(const Image& frame, std::vector<GifColorType>& palette,
                   std::vector<GifByteType>& indices)
{
    const std::size_t count = frame.rgb.size() / 3;
    const auto key = [&frame](std::size_t i) {
        return (static_cast<std::uint32_t>(frame.rgb[3 * i]) << 16U) |
               (static_cast<std::uint32_t>(frame.rgb[3 * i + 1]) << 8U) | frame.rgb[3 * i + 2];
    };
    std::unordered_map<std::uint32_t, std::size_t> uses;
    for (std::size_t i = 0; i < count; ++i) {
        ++uses[key(i)];
    }
    std::vector<std::pair<std::uint32_t, std::size_t>> colours(uses.begin(), uses.end());
    std::sort(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    const std::size_t kept = std::min<std::size_t>(colours.size(), 256);

    palette.assign(256, GifColorType{0, 0, 0});
    std::unordered_map<std::uint32_t, GifByteType> indexOf;
    for (std::size_t i = 0; i < kept; ++i) {
        const std::uint32_t c = colours[i].first;
        palette[i] = {static_cast<GifByteType>(c >> 16U), static_cast<GifByteType>(c >> 8U),
                      static_cast<GifByteType>(c)};
        indexOf[c] = static_cast<GifByteType>(i);
    }
    indices.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t c = key(i);
        auto found = indexOf.find(c);
        if (found == indexOf.end()) {
            const int r = static_cast<int>(c >> 16U);
            const int g = static_cast<int>((c >> 8U) & 0xFFU);
            const int b = static_cast<int>(c & 0xFFU);
            std::size_t best = 0;
            int bestDistance = INT_MAX;
            for (std::size_t j = 0; j < kept; ++j) {
                const int dr = r - palette[j].Red;
                const int dg = g - palette[j].Green;
                const int db = b - palette[j].Blue;
                const int distance = dr * dr + dg * dg + db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = j;
                }
            }
            found = indexOf.emplace(c, static_cast<GifByteType>(best)).first;
        }
        indices[i] = found->second;
    }
}

}  // namespace

Animation::Animation(const std::string& path, int width, int height)
    : path_(path), width_(width), height_(height)
{
    int error = 0;
    // Opened here rather than by giflib, which makes the file readable by its
    // owner only; this way the umask decides, as for any other file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw Error("cannot write " + path + ": " + std::strerror(errno));
    }
    gif_ = EGifOpenFileHandle(fd, &error);
    if (gif_ == nullptr) {
        ::close(fd);
        throw Error("cannot write " + path + ": " + gifError(error));
    }
    EGifSetGifVersion(gif_, true);
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR) {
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
    std::vector<GifColorType> palette;
    std::vector<GifByteType> indices;
    choosePalette(frame, palette, indices);
    ColorMapObject* map = GifMakeMapObject(256, palette.data());
    if (map == nullptr) {
        throw Error("out of memory for a palette");
    }

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = static_cast<int>(std::max<long>(1, delay.count() / 10));
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t extensionLength = EGifGCBToExtension(&control, extension);
    bool written = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionLength),
                                    extension) != GIF_ERROR &&
                   EGifPutImageDesc(gif_, 0, 0, width_, height_, false, map) != GIF_ERROR;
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
    gif_ = nullptr;
    if (result == GIF_ERROR) {
        throw Error("cannot finish " + path_ + ": " + gifError(error));
    }
}

}  // namespace pictures
