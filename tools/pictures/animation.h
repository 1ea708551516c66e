#ifndef AXISDRAG_PICTURES_ANIMATION_H
#define AXISDRAG_PICTURES_ANIMATION_H

// An animated GIF written frame by frame, looping for ever. Each frame gets a
// palette of its own: its 256 most frequent colours, exactly, every other
// colour drawn as the nearest of them. The scene's few pure colours and a
// picture's flat areas keep their colour.

#include <string>

#include "driver/image.h"
#include "driver/waiting.h"

struct GifFileType;

namespace pictures {

class Animation {
public:
    // Opens path for writing; every frame must have this size.
    Animation(const std::string& path, int width, int height);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Appends a frame shown for delay (GIF counts in hundredths of a second).
    void add(const driver::Image& frame, driver::Duration delay);

    // Writes the end of the file; throws Error on failure. The destructor
    // finishes a file not finished yet, without throwing.
    void finish();

    int frames() const { return frames_; }

private:
    std::string path_;
    int width_;
    int height_;
    int frames_ = 0;
    GifFileType* gif_ = nullptr;
};

}  // namespace pictures

#endif
