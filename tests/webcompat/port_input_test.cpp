// The page's toolkit's input arithmetic: the window pixel under a page
// position (a fractional one lies in the device pixel that contains it, a
// whole CSS one is taken for the device pixel nearest it) and the character
// a key types. Expected values are worked out by hand from the layout of
// each case, or by construction: a position made inside a known pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/facts.h"
#include "web/port/input_rules.h"

namespace {

using webport::typedCharacter;
using webport::windowPixelAlong;

// A window of the program's size (250 pixels) whose box starts at CSS 54 (x) and 209 (y), one
// device pixel a CSS pixel, one device pixel a window pixel.
constexpr double kLeft = 54.0;
constexpr double kTop = 209.0;
constexpr int kPixels = model::kWindowSize;

TEST(WindowPixel, AFingerBetweenPixelCornersIsInThePixelThatContainsIt)
{
    // The finger at CSS (179.5, 325.5): 125.5 and 116.5 CSS pixels into the
    // box, inside window pixel (125, 116), not at the corner of (126, 117).
    EXPECT_EQ(windowPixelAlong(179.5, kLeft, kLeft + kPixels, 1.0, kPixels), 125);
    EXPECT_EQ(windowPixelAlong(325.5, kTop, kTop + kPixels, 1.0, kPixels), 116);
}

// Positions at the centre of each window pixel, at 1x (one device pixel a
// window pixel) and with a window pixel two device pixels wide, at one and
// two device pixels a CSS pixel.
TEST(WindowPixel, PixelCentres)
{
    struct Layout {
        double ratio;        // device pixels a CSS pixel
        double cssPerPixel;  // CSS pixels a window pixel
    };
    const Layout layouts[] = {{1.0, 1.0}, {1.0, 2.0}, {2.0, 0.5}, {2.0, 1.0}};
    for (const Layout& layout : layouts) {
        const double end = kLeft + kPixels * layout.cssPerPixel;
        for (int k = 0; k < kPixels; ++k) {
            const double centre = kLeft + (k + 0.5) * layout.cssPerPixel;
            EXPECT_EQ(windowPixelAlong(centre, kLeft, end, layout.ratio, kPixels), k)
                << "ratio " << layout.ratio << ", " << layout.cssPerPixel << " CSS px a pixel";
        }
    }
}

// Positions at random fractions inside a pixel: the pixel they were made in,
// whichever fraction, short of the last hundredth of a device pixel.
TEST(WindowPixel, RandomFractionsInsideAPixel)
{
    std::uint32_t state = 12345U;
    const auto fraction = [&state]() {
        state = state * 1664525U + 1013904223U;
        return 0.98 * static_cast<double>(state >> 8U) / static_cast<double>(1U << 24U);
    };
    struct Layout {
        double ratio;
        int devicePerPixel;  // device pixels a window pixel
    };
    const Layout layouts[] = {{1.0, 1}, {1.0, 3}, {2.0, 2}, {2.0, 4}, {3.0, 3}};
    for (const Layout& layout : layouts) {
        const double cssPerPixel = layout.devicePerPixel / layout.ratio;
        const double end = kLeft + kPixels * cssPerPixel;
        for (int k = 0; k < kPixels; ++k) {
            for (int sample = 0; sample < 4; ++sample) {
                // A device pixel of window pixel k, and a place inside it.
                const int device = k * layout.devicePerPixel + sample % layout.devicePerPixel;
                const double position = kLeft + (device + 0.005 + fraction()) / layout.ratio;
                EXPECT_EQ(windowPixelAlong(position, kLeft, end, layout.ratio, kPixels), k)
                    << "at " << position << ", ratio " << layout.ratio;
            }
        }
    }
}

// A mouse on device pixel d, which the engine hands over as d over the
// ratio, a fraction a hair either side of the exact one.
TEST(WindowPixel, DevicePixelsOverTheRatio)
{
    // 1.5 device pixels a CSS pixel, a window pixel 3 device pixels wide,
    // the box from CSS 10 (device pixel 15) to 510 (765).
    struct Case {
        double position;
        int pixel;
    };
    const Case cases[] = {
        {19.0 / 1.5, 1},         // device pixel 19: offset 4, window pixel 1
        {19.0 / 1.5 - 1e-7, 1},  // the same, rounded down on the way
        {17.0 / 1.5, 0},         // device pixel 17: offset 2
        {17.0 / 1.5 + 1e-7, 0},
        {764.0 / 1.5, 249},  // the last device pixel
        {11.5, 0},           // a finger: 17.25, in device pixel 17, offset 2
        {12.2, 1},           // 18.3, in device pixel 18, offset 3
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowPixelAlong(c.position, 10.0, 510.0, 1.5, kPixels), c.pixel)
            << "at " << c.position;
    }
}

// Positions an engine rounded to whole CSS pixels: the device pixel nearest
// them. At 1.5 device pixels a CSS pixel, with the box at CSS 10 (device
// pixel 15) and a window pixel 3 device pixels wide.
TEST(WindowPixel, WholeCssPositionsTakeTheNearestDevicePixel)
{
    struct Case {
        double position;
        int pixel;
    };
    const Case cases[] = {
        {10.0, 0},     // device pixel 15, offset 0
        {11.0, 0},     // 16.5, nearest 17: offset 2
        {12.0, 1},     // 18: offset 3
        {13.0, 1},     // 19.5, nearest 20: offset 5
        {14.0, 2},     // 21: offset 6
        {9.0, -1},     // 13.5, nearest 14: before the box
        {510.0, 250},  // 765: past the last pixel
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowPixelAlong(c.position, 10.0, 510.0, 1.5, kPixels), c.pixel)
            << "at " << c.position;
    }
}

TEST(TypedCharacter, KeysAsTheNativeToolkitHandsThemOver)
{
    struct Case {
        const char* key;
        bool ctrl;
        bool meta;
        int character;
    };
    const Case cases[] = {
        {"a", false, false, 97},
        {"A", false, false, 65},
        {" ", false, false, 32},
        {"1", false, false, 49},
        {"a", true, false, 1},
        {"[", true, false, 27},
        {"a", false, true, -1},
        {"Enter", false, false, 13},
        {"Backspace", false, false, 8},
        {"Delete", false, false, 127},
        {"Escape", false, false, 27},
        {"Tab", false, false, -1},
        {"ArrowLeft", false, false, -1},
        {"F2", false, false, -1},
        {"Shift", false, false, -1},
        {"\xC3\xA9", false, false, 233},     // é, Latin-1
        {"\xE2\x82\xAC", false, false, -1},  // €, beyond Latin-1
        {"Dead", false, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typedCharacter(c.key, c.ctrl, c.meta), c.character)
            << "key " << std::string(c.key) << (c.ctrl ? " with Control" : "")
            << (c.meta ? " with Meta" : "");
    }
}

}  // namespace
