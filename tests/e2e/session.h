#ifndef AXISDRAG_E2E_SESSION_H
#define AXISDRAG_E2E_SESSION_H

// One run of the real program on a private X server of its own, so that
// tests running side by side never share a pointer, plus the picture checks
// the end-to-end tests share.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model.h"
#include "xdriver.h"

namespace e2e {

inline const std::string kTitle = "Mouse-motion-event handler";

// How long a picture must stay the same to count as not redrawn.
constexpr xdriver::Duration kQuietPeriod{1500};

// How long a picture must stay the same to count as at rest, so that a test
// can start from it.
constexpr xdriver::Duration kSettlePeriod{500};

using Colour = xdriver::Image::Pixel;
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kRed{255, 0, 0};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kBlue{0, 0, 255};

// The program on its own Xvfb, shown, drawn and at rest. Members end in
// reverse order: the program first, the server last.
class Session {
public:
    Session() : program_({AXISDRAG_BINARY}, display_.name()), x_(display_.name())
    {
        window_ = x_.findWindow(kTitle);
        x_.focus(window_);
        const bool drawn = xdriver::waitUntil([this] {
            const auto image = grab();
            return std::any_of(image.rgb.begin(), image.rgb.end(),
                               [](auto value) { return value != 0; });
        });
        if (!drawn) {
            throw xdriver::Error("the window was never drawn");
        }
        // The window's first Expose can reach the program after its first
        // frame, and freeglut draws again for it; on a busy machine that
        // second frame comes a while later. Tests start once it has come.
        settled();
    }

    xdriver::Process& program() { return program_; }
    xdriver::Connection& x() { return x_; }
    ::Window window() const { return window_; }
    const std::string& displayName() const { return display_.name(); }

    xdriver::Image grab() { return x_.grab(window_); }

    // Pointer to (x, y) in window pixels, y downward.
    void moveTo(int x, int y) { x_.movePointerInWindow(window_, x, y); }

    // True when the picture changes within the time-out.
    bool changesWithin(const xdriver::Image& before, xdriver::Duration timeout)
    {
        return xdriver::waitUntil([&] { return grab() != before; }, timeout, xdriver::Duration{20});
    }

    // Waits until no frame has been drawn for kSettlePeriod and returns that
    // picture. Every frame gives the colour circles new colours, so any frame
    // changes the picture; while the orbit runs a frame follows every idle turn.
    xdriver::Image settled()
    {
        xdriver::Image still;
        const bool quiet = xdriver::waitUntil(
            [&] {
                still = grab();
                return !changesWithin(still, kSettlePeriod);
            },
            xdriver::kDefaultTimeout, xdriver::Duration{0});
        if (!quiet) {
            throw xdriver::Error("the picture never came to rest");
        }
        return still;
    }

private:
    xdriver::PrivateDisplay display_;
    xdriver::Process program_;
    xdriver::Connection x_;
    ::Window window_ = 0;
};

inline bool inside(const xdriver::Image& image, model::Pixel p)
{
    return p.col >= 0 && p.row >= 0 && p.col < image.width && p.row < image.height;
}

// True when some pixel within radius (in both directions) of the window point
// has the colour. A one-pixel radius absorbs where the rasteriser puts a line.
inline bool colourNear(const xdriver::Image& image, model::Point point, Colour colour,
                       int radius = 1)
{
    const model::Pixel centre = model::pixelOf(point);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const model::Pixel p{centre.col + dx, centre.row + dy};
            if (inside(image, p) && image.at(p.col, p.row) == colour) {
                return true;
            }
        }
    }
    return false;
}

// Points along segments at tenths of their length, leaving out those within
// keepOut pixels of the window centre, where the white concentric circles lie.
inline std::vector<model::Point> samplesAlong(const std::vector<model::Segment>& segments,
                                              double keepOut = 30.0)
{
    const model::Point centre{model::kWindowSize / 2.0, model::kWindowSize / 2.0};
    std::vector<model::Point> points;
    for (const auto& s : segments) {
        for (int i = 1; i <= 9; ++i) {
            const double t = i / 10.0;
            const model::Point p{s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)};
            if (model::length(p - centre) > keepOut) {
                points.push_back(p);
            }
        }
    }
    return points;
}

// Compares a printed report block with the model's, line by line; exact
// asks for the model's own rendering of every value.
inline ::testing::AssertionResult sameBlock(const std::vector<std::string>& printed,
                                            const std::vector<model::Line>& expected, bool exact)
{
    bool same = printed.size() == expected.size();
    for (std::size_t i = 0; same && i < printed.size(); ++i) {
        same = model::matches(printed[i], expected[i], exact);
    }
    if (same) {
        return ::testing::AssertionSuccess();
    }
    std::string text = "printed:\n";
    for (const auto& line : printed) {
        text += "  |" + line + "|\n";
    }
    text += "expected:\n";
    for (const auto& line : expected) {
        text += "  |" + model::render(line) + "|\n";
    }
    return ::testing::AssertionFailure() << text;
}

inline std::string describe(model::Point p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

}  // namespace e2e

#endif
