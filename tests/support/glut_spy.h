#ifndef AXISDRAG_TESTS_GLUT_SPY_H
#define AXISDRAG_TESTS_GLUT_SPY_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The test executables are linked with --wrap for a few toolkit calls, so the
// calls the program makes can be observed; each wrapper forwards to the real
// function after recording.
namespace glutSpy {

using Callback = void (*)();

// Number of glutPostRedisplay calls since the last reset.
int redisplayRequests();
// Number of glutIdleFunc calls since the last reset, and the last function installed.
int idleFuncCalls();
Callback installedIdle();

// Every glutBitmapCharacter call since the last reset: the font and the
// character, in the order drawn.
struct BitmapCharacter {
    void* font;
    int character;
};
const std::vector<BitmapCharacter>& bitmapCharacters();

void reset();

// RGB pixels of the back buffer, read just before the next glutSwapBuffers,
// bottom row first as glReadPixels gives them.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    // Pixel at (x, y), window coordinates: y grows upward from the bottom row.
    const std::uint8_t* at(int x, int y) const
    {
        const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x);
        return &rgb[3 * index];
    }
};
void captureNextSwap();
const Frame& capturedFrame();
bool frameCaptured();

}  // namespace glutSpy

#endif
